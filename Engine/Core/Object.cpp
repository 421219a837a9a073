/*
 * Ties each Object's lifetime to a numbered slot: construction registers it, and Retire or
 * destruction unregisters it. Lookup compares generations, so a handle to a freed slot stays empty
 * after the slot is reused.
 */
#include "Engine/Core/Object.h"

#include <cassert>

namespace Engine {

Object::Object() : id_(ObjectDb::Register(this)) {}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // The destructor calls Retire again after an early one; the cleared id stops a second
    // Unregister.
    if (!id_) return;
    ObjectDb::Unregister(id_);
    id_ = {};
}

std::vector<ObjectDb::Slot>& ObjectDb::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty
    return slots;
}

std::vector<uint32_t>& ObjectDb::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectId ObjectDb::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectDb::Unregister(ObjectId id) {
    auto& slots = Slots();
    assert(id.index < slots.size() && slots[id.index].generation == id.generation);
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // NOTE: a generation that wraps to 0 would make old handles valid again; skip 0.
    if (++slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id.index);
}

Object* ObjectDb::Lookup(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    // Slot 5 at generation 1 moves to 2 when freed, so handle {5, 1} finds nothing even with a new
    // object there.
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectDb::LiveCount() {
    // Slot 0 is not counted: 4 slots with 1 free means 2 live.
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace Engine

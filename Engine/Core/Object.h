#pragma once
// Identity for everything the game may refer to across frames.
// Every Object gets a slot in the ObjectDb; a Ref<T> keeps (slot, generation)
// and reads as empty once the object is gone, so no handle ever dangles.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is "no object"
    uint32_t generation = 0;  // bumped every time the slot is freed
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Frees the slot early, so handles read empty while the destructor runs.
    void Retire();

private:
    ObjectId id_;
};

// Slot table of live objects; main thread only.
class ObjectDb {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Lookup(ObjectId id);
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace Engine

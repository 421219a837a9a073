#pragma once
// Signal: the one callback list of the engine. Buttons and toggles, the
// game's event bus and the ad wrapper all call through it, with one rule:
// a receiver that is gone or marked for destruction gets no call, and a
// connection whose receiver is gone is dropped.
//
//   button.onClick.Add(*this, [this] { OnShopClick(); });   // owned by a component
//   bus.Add<&Coin::UpdateCoin>(*this);  bus.Remove<&Coin::UpdateCoin>(*this);
//
// Emit calls the connections as they were when it began: a connection added
// or removed by a handler takes effect from the next emit. A nested emit runs
// to completion before the outer one goes on. Buffers are reused, so an emit
// allocates nothing once warm (a copied std::function may, for large captures).

#include <deque>
#include <functional>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// Alive and not marked for destruction (components and scene objects).
bool Receives(ObjectId receiver);

template <typename... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    // Called while `owner` receives.
    void Add(const Object& owner, Fn fn) { slots_.push_back({owner.Id(), nullptr, std::move(fn)}); }
    // No owner: lives as long as the signal.
    void Add(Fn fn) { slots_.push_back({ObjectId{}, nullptr, std::move(fn)}); }
    // A receiver's method; the same pair may be added twice.
    template <auto Method, typename T>
    void Add(T& receiver) {
        slots_.push_back({receiver.Id(), &Thunk<Method, T>, {}});
    }
    // Removes the most recently added equal (receiver, method) pair.
    template <auto Method, typename T>
    void Remove(T& receiver) {
        for (size_t i = slots_.size(); i-- > 0;)
            if (slots_[i].receiver == receiver.Id() && slots_[i].thunk == &Thunk<Method, T>) {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    void Emit(Args... args) {
        if (slots_.empty()) return;
        if (buffers_.size() <= depth_) buffers_.emplace_back();
        std::vector<Slot>& batch = buffers_[depth_];
        batch.assign(slots_.begin(), slots_.end());
        ++depth_;
        bool dead = false;
        for (const Slot& s : batch) {
            if (s.receiver && !Receives(s.receiver)) {
                dead = dead || !ObjectDb::Lookup(s.receiver);
                continue;
            }
            if (s.thunk) {
                s.thunk(ObjectDb::Lookup(s.receiver), args...);
            } else {
                s.fn(args...);
            }
        }
        --depth_;
        batch.clear();
        if (dead && depth_ == 0) DropDead();
    }

    size_t Count() const { return slots_.size(); }
    void Clear() { slots_.clear(); }

private:
    struct Slot {
        ObjectId receiver;
        void (*thunk)(Object*, Args...);
        Fn fn;
    };
    template <auto Method, typename T>
    static void Thunk(Object* receiver, Args... args) {
        (static_cast<T*>(receiver)->*Method)(args...);
    }
    void DropDead() {
        std::erase_if(slots_, [](const Slot& s) { return s.receiver && !ObjectDb::Lookup(s.receiver); });
    }

    std::vector<Slot> slots_;
    std::deque<std::vector<Slot>> buffers_;  // one per nesting depth; deque: growing keeps references
    size_t depth_ = 0;
};

}  // namespace Engine

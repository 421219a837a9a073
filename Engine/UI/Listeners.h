#pragma once
// A list of callbacks, each owned by a component: a listener whose owner has
// been destroyed is skipped (and dropped), so a click never reaches a dead object.

#include <functional>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

template <typename... Args>
class Listeners {
public:
    void Add(const Object& owner, std::function<void(Args...)> fn) {
        items_.push_back({owner.Id(), std::move(fn)});
    }
    // A listener with no owner lives as long as the control.
    void Add(std::function<void(Args...)> fn) { items_.push_back({ObjectId{}, std::move(fn)}); }
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }

    void Invoke(Args... args) {
        // Copy: a listener may add listeners or destroy the control.
        auto items = items_;
        for (auto& item : items)
            if (!item.owner || ObjectDb::Lookup(item.owner)) item.fn(args...);
    }

private:
    struct Item {
        ObjectId owner;
        std::function<void(Args...)> fn;
    };
    std::vector<Item> items_;
};

}  // namespace Engine

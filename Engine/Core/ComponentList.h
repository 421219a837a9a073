#pragma once
// ComponentList<T>: the list a system keeps of the components it serves, fed
// by System::OnComponentAdded / OnComponentRemoved, so nothing scans every
// component each frame. Removals are batched: entries of freed components are
// dropped in one pass before the list is next read or added to.

#include <algorithm>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

template <typename T>
class ComponentList {
public:
    ComponentList() {
        items_.reserve(64);
        removed_.reserve(64);
    }
    void Added(Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) {
            Compact();  // a freed component's address may come back
            items_.push_back(t);
        }
    }
    void Removed(Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) removed_.push_back(t);
    }
    // In creation order. Do not keep the pointers past the end of the frame.
    const std::vector<T*>& Live() {
        Compact();
        return items_;
    }

private:
    void Compact() {
        if (removed_.empty()) return;
        std::sort(removed_.begin(), removed_.end());
        std::erase_if(items_,
                      [this](T* t) { return std::binary_search(removed_.begin(), removed_.end(), t); });
        removed_.clear();
    }
    std::vector<T*> items_;
    std::vector<T*> removed_;
};

}  // namespace Engine

/*
 * Keeps the scene tree's ownership and parent links in step: each non-root object is held by its
 * parent's child list, and roots are held by Runtime. Moving an object hands its unique_ptr from
 * one holder to the other. Changes to the effective active state and newly attached components are
 * reported to Runtime, which must exist before a component is attached or an object reparented.
 */
#include "Engine/Core/SceneObject.h"

#include <algorithm>

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
uint64_t g_nextSerial = 1;  // main thread only
}  // namespace

SceneObject::SceneObject(std::string name, SceneObject* parent)
    : transform(*this), name_(std::move(name)), serial_(g_nextSerial++), parent_(parent) {}

// Members are freed in reverse declaration order: the components first, then the children with
// their subtrees.
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroying_) return false;
    return true;
}

bool SceneObject::IsStatic() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->static_ >= 0) return o->static_ == 1;
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the effective state stays false either way, so only the flag
    // changes and nothing is reported.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive && !destroying_ && Runtime::Exists())
        Runtime::Current().NotifyActiveChanged(*this, active);
}

void SceneObject::SetParent(SceneObject* parent) {
    Runtime& rt = Runtime::Current();
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before parent_ changes, since the answer depends on the ancestors.
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else {
        self = rt.TakeRoot(this);
    }
    // The current holder did not have this object, so the links stay untouched.
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        rt.AddRoot(std::move(self));
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) rt.NotifyActiveChanged(*this, nowActive);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void SceneObject::RemoveChild(SceneObject* child) {
    DetachChild(child);
}

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // With siblings A B C D, moving B gives A C D B; the others keep their order.
    std::rotate(it, it + 1, siblings.end());
}

SceneObject* SceneObject::Child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroying_) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
    // An empty path yields this object. "a/b" looks up "a", then "b" below it; a missing step ends
    // the loop with null.
    const SceneObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        node = node->Child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Set before the notification, so Runtime sees a component that already has its owner.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Runtime::Current().NotifyComponentAdded(ref);
}

}  // namespace Engine

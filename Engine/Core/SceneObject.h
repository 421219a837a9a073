#pragma once
// SceneObject: a named, tagged node of the scene tree that owns its
// components and children. Only Runtime creates and frees them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class SceneObject : public Object {
public:
    SceneObject(std::string name, SceneObject* parent);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool Destroying() const { return destroying_; }
    // Creation order across the whole run (a later object has a larger one).
    uint64_t Serial() const { return serial_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Moves this object under another parent (nullptr: becomes a root), keeping its local transform.
    void SetParent(SceneObject* parent);
    SceneObject* Child(std::string_view name) const;
    // Moves this object to the end of its siblings (drawn last, on top).
    void SetAsLastSibling();
    // "a/b/c" below this object.
    SceneObject* FindPath(std::string_view path) const;
    std::string Path() const;

    Transform transform;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->Destroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Destroying()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Survives scene loads (only meaningful on a root object).
    bool keepOnLoad = false;

    // A drawing hint: this object and those below it (until one says otherwise) keep
    // still, so a window whose camera is still draws their meshes once into a cached
    // layer. Any change of their transform, mesh, material or active state redraws the
    // layer, so a wrong mark costs time, never a stale picture.
    void SetStatic(bool still) { static_ = still ? 1 : 0; }
    // Set on this object or the nearest ancestor that says; false when none does.
    bool IsStatic() const;

private:
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    void RemoveChild(SceneObject* child);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int8_t static_ = -1;  // -1: as the parent
    uint64_t serial_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine

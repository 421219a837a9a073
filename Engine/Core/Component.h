#pragma once
// Component: the base of everything attached to a SceneObject.
// The engine calls the lifecycle hooks; the order of one frame is written
// down once, in Runtime.cpp.

#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    // A disabled component gets no OnStart/OnFrame/OnPhysicsStep/OnTouch.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTouch() {}
    virtual void OnCollide(const Collision&) {}
    virtual void OnEnterTrigger(Collider&) {}
    virtual void OnDestroyed() {}

    // Whether OnFrame/OnPhysicsStep are worth calling at all (engine
    // components such as Text or Image leave these false).
    virtual bool WantsFrame() const { return true; }

    // OnCreate has run.
    bool Created() const { return created; }
    // Marked for destruction: no further callbacks; freed at the end of the frame.
    bool Destroying() const { return destroying; }

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    // Engine bookkeeping (Runtime only).
    bool created = false;
    bool started = false;
    bool activeNotified = false;  // last OnActivate not yet matched by OnDeactivate
    bool destroying = false;
};

class Routine;

// Game behaviours derive from Behaviour (routines live here).
class Behaviour : public Component {
public:
    // Runs the routine up to its first wait; it ends with this behaviour.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
};

}  // namespace Engine

// Component::GetComponent is defined with SceneObject.
#include "Engine/Core/SceneObject.h"  // IWYU pragma: export

/*
 * Answers from the owning object's state, and passes enable changes and routines on to the current
 * Runtime.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
    // Repeating the current value sends no notification.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a Runtime only the flag changes.
    if (Runtime::Exists()) Runtime::Current().NotifyEnabledChanged(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying && owner_->ActiveInHierarchy();
}

void Behaviour::StartRoutine(Routine routine) {
    Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().StopRoutines(*this);
}

}  // namespace Engine

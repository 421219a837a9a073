/*
 * Forwards gravity and ray casts to the current PhysicsSystem. With none, reads give the default
 * gravity, ray casts miss, and setting gravity logs an error and changes nothing, so callers need
 * no check of their own.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Log/Log.h"
#include "Engine/Physics/PhysicsSystem.h"

namespace Engine::Physics {

glm::vec3 Gravity() {
    const PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->Gravity() : kDefaultGravity;
}

void SetGravity(glm::vec3 gravity) {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) {
        physics->SetGravity(gravity);
    } else {
        Log::Error("PHYSICS: no physics system; gravity not set");
    }
}

std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    const PhysicsSystem* physics = PhysicsSystem::Current();
    if (!physics) return std::nullopt;
    return physics->Raycast(origin, direction, maxDistance);
}

}  // namespace Engine::Physics

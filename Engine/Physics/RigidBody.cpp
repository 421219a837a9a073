/*
 * Turns calls from game code into state that the physics step reads. Velocity changes are written
 * at once with frozen axes zeroed, while forces, torques and angular impulses add up in members
 * until the step. Adding a force or torque to a kinematic body does nothing, but the two velocity
 * setters do not check for that.
 */
#include "Engine/Physics/RigidBody.h"

#include <algorithm>

namespace Engine {

float RigidBody::EffectiveMass() const {
    return mass > 1e-3f ? mass : 1e-3f;  // NOTE: also catches NaN
}

glm::vec3 RigidBody::Free(glm::vec3 v, glm::bvec3 frozen) const {
    for (int i = 0; i < 3; ++i)
        if (frozen[i]) v[i] = 0.0f;
    return v;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    velocity_ = Free(velocity, freezePosition);
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    angularVelocity_ = Free(velocity, freezeRotation);
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            // Stored as newtons with the mass at the time of the call: 3 m/s² on 2 kg adds 6 N.
            force_ += force * EffectiveMass();
            break;
        case ForceMode::Impulse:
            // 10 N·s on 2 kg adds 5 m/s.
            velocity_ += Free(force / EffectiveMass(), freezePosition);
            break;
        case ForceMode::VelocityChange:
            velocity_ += Free(force, freezePosition);
            break;
    }
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque_, since turning it into a torque would take the inertia,
            // which this class does not hold.
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += Free(torque, freezeRotation);
            break;
    }
}

}  // namespace Engine

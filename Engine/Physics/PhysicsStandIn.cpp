// STAND-IN until the Bullet module lands (see RigidBody.h, Physics.h).

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

namespace {
glm::vec3 g_gravity{0.0f, -9.81f, 0.0f};
}

glm::vec3 Physics::Gravity() {
    return g_gravity;
}
void Physics::SetGravity(glm::vec3 gravity) {
    g_gravity = gravity;
}

// Impulse divides by the mass, which must not be zero, while VelocityChange ignores it. Both
// change the velocity at once, without waiting for a step.
void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) velocity_ += force / mass;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
}
// The torque is added straight to the angular velocity, with no mass or inertia involved.
void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) angularVelocity_ += torque;
}
// The transform moves during the call.
void RigidBody::MovePosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
}
void RigidBody::MoveRotation(glm::quat rotation) {
    GetTransform().SetRotation(rotation);
}

}  // namespace Engine

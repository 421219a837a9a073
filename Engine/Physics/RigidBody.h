#pragma once
// RigidBody: makes its object's colliders (and those of its children) one
// moving body. The transform stays the truth between steps: code may move or
// turn the object, and the body follows at the next physics step keeping its
// velocity. The centre of mass is the object's origin.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "Engine/Core/Component.h"

namespace Engine {

enum class ForceMode {
    Force,          // N: acts during the next physics step only
    Acceleration,   // m/s²: the same, mass ignored
    Impulse,        // N·s: changes the velocity at once by impulse / mass
    VelocityChange  // m/s: changes the velocity at once
};

class RigidBody : public Component {
public:
    float mass = 1.0f;  // kg
    bool useGravity = true;
    bool isKinematic = false;  // moved by code only; pushes dynamic bodies, is not pushed
    float drag = 0.0f;         // 1/s, slows the linear velocity
    float angularDrag = 0.05f;
    glm::bvec3 freezePosition{false};  // world axes
    glm::bvec3 freezeRotation{false};  // world axes

    bool WantsFrame() const override { return false; }

    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const { return angularVelocity_; }  // rad/s, world
    void SetAngularVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // NOTE: an angular Impulse needs the body's inertia, so it shows in
    // AngularVelocity() after the next step; the other modes are as AddForce.
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: moved there at the next step, pushing what is in the way.
    // A dynamic body is put there at the next step.
    void MovePosition(glm::vec3 position) { movePosition_ = position; }
    void MoveRotation(glm::quat rotation) { moveRotation_ = rotation; }

    // The mass the simulation uses (at least 1 g).
    float EffectiveMass() const;

private:
    friend class PhysicsSystem;
    glm::vec3 Free(glm::vec3 v, glm::bvec3 frozen) const;

    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};                // N, for the next step
    glm::vec3 torque_{0.0f};               // N·m, for the next step
    glm::vec3 angularImpulse_{0.0f};       // N·m·s, for the next step
    glm::vec3 angularAcceleration_{0.0f};  // rad/s², for the next step
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace Engine

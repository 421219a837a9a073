#pragma once
// STAND-IN until the Bullet module lands: the rigid body's interface with its
// velocities kept as plain data (nothing is simulated yet).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};

    glm::vec3 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec3 v) { velocity_ = v; }
    glm::vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(glm::vec3 w) { angularVelocity_ = w; }
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    bool WantsFrame() const override { return false; }

private:
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace Engine

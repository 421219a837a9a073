#pragma once
// TEMPORARY stand-in for the rigid body (replaced by the real one on merge).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    float angularDrag = 0.05f;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};
    glm::vec3 Velocity() const { return v_; }
    void SetVelocity(glm::vec3 v) { v_ = v; }
    glm::vec3 AngularVelocity() const { return w_; }
    void SetAngularVelocity(glm::vec3 w) { w_ = w; }
    void AddForce(glm::vec3 f, ForceMode = ForceMode::Force) { v_ += f * 0.02f / mass; }
    void AddTorque(glm::vec3, ForceMode = ForceMode::Force) {}
    void MovePosition(glm::vec3) {}
    void MoveRotation(glm::quat) {}
    bool WantsFrame() const override { return false; }

private:
    glm::vec3 v_{0.0f}, w_{0.0f};
};

}  // namespace Engine

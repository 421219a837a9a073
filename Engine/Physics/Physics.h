#pragma once
// What game code sees of the physics world: collisions, ray hits, gravity.
// The world itself is PhysicsSystem's; these forward to the current one.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"

namespace Engine {

class SceneObject;
class Collider;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world, metres
    glm::vec3 normal{0.0f};  // unit, from the other object towards the one told
};

// Passed to OnCollide of each of the two objects; "other" is the other one.
struct Collision {
    Ref<SceneObject> other;
    Ref<Collider> otherCollider;
    std::vector<ContactPoint> contacts;
    // The other object's velocity minus this one's, as they met (m/s).
    glm::vec3 relativeVelocity{0.0f};
    SceneObject* Other() const { return other.Get(); }
};

struct RayHit {
    SceneObject* object = nullptr;
    Collider* collider = nullptr;
    float distance = 0.0f;  // metres along the ray
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray
};

namespace Physics {

inline constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// m/s²; lasts across scene loads.
glm::vec3 Gravity();
void SetGravity(glm::vec3 gravity);
// The nearest collider (triggers included) on an active object along the ray,
// as the colliders are drawn. A ray starting inside a collider does not hit it.
std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f);

}  // namespace Physics

}  // namespace Engine

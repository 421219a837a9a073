#pragma once
// STAND-IN until the Bullet module lands: collisions, the global gravity and
// the ray cast, as the game code uses them.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct Collision {
    Ref<SceneObject> other;
    Ref<Collider> otherCollider;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
    SceneObject* Other() const { return other.Get(); }
};

namespace Physics {
glm::vec3 Gravity();
void SetGravity(glm::vec3 gravity);
}  // namespace Physics

}  // namespace Engine

#pragma once
// TEMPORARY stand-in for the physics queries (replaced by the real one on merge).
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

}  // namespace Engine

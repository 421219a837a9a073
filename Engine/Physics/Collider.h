#pragma once
// Colliders for touches on objects: a box or a sphere in the object's space.
// Raycast finds the nearest active collider a ray hits.

#include <glm/glm.hpp>
#include <optional>

#include "Engine/Core/Component.h"

namespace Engine {

class SceneObject;

class Collider : public Component {
public:
    bool isTrigger = false;
    // Where the collider is posed for touches: its own object, or a child
    // that animations move (the duck's look), so an object is touched where
    // it is seen while its touches still go to its own object.
    Ref<SceneObject> posedBy;
    const Transform& PoseTransform() const;
    // Distance along the (normalised) world ray to the hit, if any.
    virtual std::optional<float> Intersect(const glm::vec3& origin, const glm::vec3& direction) const = 0;
    bool WantsFrame() const override { return false; }
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::optional<float> Intersect(const glm::vec3& origin, const glm::vec3& direction) const override;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    std::optional<float> Intersect(const glm::vec3& origin, const glm::vec3& direction) const override;
};

struct RayHit {
    SceneObject* object = nullptr;
    float distance = 0.0f;
};

// The nearest collider on an active object along the ray.
std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction);

}  // namespace Engine

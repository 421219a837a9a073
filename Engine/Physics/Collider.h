#pragma once
// Colliders: a box, a sphere or a capsule in the object's space (sizes are
// scaled by the object's world scale). A collider on an object (or below an
// object) with a RigidBody moves with that body; any other collider is static.
// A trigger takes no contacts: it reports overlaps (OnEnterTrigger) instead.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Physics/Physics.h"

namespace Engine {

// A collider's shape placed in the world: unscaled, in its own frame.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float halfLength = 0.0f;      // capsule: half the distance between its end spheres' centres
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z of its frame
};

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local space
    // Where the collider is posed for touches (ray casts): its own object, or
    // a child that animations move (the duck's look), so an object is touched
    // where it is seen while its touches still go to its own object. Physics
    // always uses the collider's own object.
    Ref<SceneObject> posedBy;
    const Transform& PoseTransform() const;
    bool WantsFrame() const override { return false; }

    // The shape placed by a world matrix (the object's, or its drawn pose).
    virtual ColliderShape Shape(const glm::mat4& world) const = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    ColliderShape Shape(const glm::mat4& world) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    // Scaled by the largest axis of the world scale.
    ColliderShape Shape(const glm::mat4& world) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, along `direction`
    int direction = 1;    // 0 x, 1 y, 2 z
    // The radius is scaled by the larger of the other two axes' scales.
    ColliderShape Shape(const glm::mat4& world) const override;
};

// Where a ray (unit direction) enters the shape, if it does from outside;
// `normal` gets the outward surface normal there.
std::optional<float> IntersectRay(const ColliderShape& shape, const glm::vec3& origin,
                                  const glm::vec3& direction, glm::vec3* normal = nullptr);

// NOTE: kept for callers not yet on Physics::Raycast; forwards to it.
std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction);

}  // namespace Engine

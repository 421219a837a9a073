#pragma once
// PhysicsSystem: the Bullet world behind the RigidBody and Collider components.
//
// One step of Bullet per engine fixed step (no sub-steps: the engine owns the
// clock). Before each step, transforms moved by code are put into their
// bodies (velocity kept) and pending forces applied; after it, the bodies'
// poses go back to the transforms, then contact and trigger callbacks run.
// Objects that are inactive or marked for destruction, and disabled
// components, are out of the world.
//
// Who reports: OnCollide when at least one of the two is a dynamic body;
// OnEnterTrigger when at least one side has a body (kinematic counts).
// Colliders of one body never meet each other. A contact begins when two
// surfaces come within about 2 cm and ends when they are that far apart again.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"

namespace Engine {

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    static PhysicsSystem* Current();

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity) { gravity_ = gravity; }

    // See Physics::Raycast.
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e30f) const;

    // The pose an object is drawn at: its body's pose interpolated between the
    // last two steps (for it or the nearest ancestor with a body). False when
    // it is drawn where its transform is.
    bool DrawnPose(const SceneObject& object, glm::vec3& position, glm::quat& rotation) const;
    // The world matrix to draw with (the transform's own one with no physics).
    static glm::mat4 DrawnMatrix(const Transform& transform);

    void OnFixedStep(float step) override;
    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;

    // Counts for tests and tools.
    int BodiesInWorld() const;
    int ObjectsInWorld() const;

private:
    struct World;
    std::unique_ptr<World> world_;
    glm::vec3 gravity_ = Physics::kDefaultGravity;
    static PhysicsSystem* current_;
};

}  // namespace Engine

#pragma once
// Target: a ball of the target game. It throws itself up from below the view,
// spinning; a touch during the play scores it and bursts it; a good one that
// falls into a trigger ends the play.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/RigidBody.h"

namespace Game {

class Game1Manager;

class Target : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Template explosionParticle;
    int targetScore = 1;
    bool isBadTarget = false;

    Engine::Ref<Game1Manager> game1Manager;

    static constexpr float MIN_FORCE = 12.0f;
    static constexpr float MAX_FORCE = 16.0f;
    static constexpr float TORQUE = 10.0f;
    static constexpr int X_SPAWN_RANGE = 2;
    static constexpr int Y_SPAWN_POSITION = -2;

    void OnStart() override;
    void OnTouch() override;
    void OnEnterTrigger(Engine::Collider& other) override;
    bool WantsFrame() const override { return false; }

private:
    glm::vec3 RandomForce() const;
    float RandomTorque() const;
    glm::vec3 RandomSpawnPos() const;

    Engine::Ref<Engine::RigidBody> rigidbody;
};

}  // namespace Game

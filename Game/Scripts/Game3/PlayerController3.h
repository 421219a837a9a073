#pragma once
// PlayerController3: the duck of the runner game. Strengthens the gravity
// while it exists, jumps on request when on the ground, and crashes into
// obstacles.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"

namespace Game {

class Game3Manager;

class PlayerController3 : public Engine::Behaviour {
public:
    static constexpr int JUMP_FORCE = 8;
    static constexpr float GRAVITY_MODIFIER = 1.5f;

    Engine::Ref<Engine::RigidBody> rigidbody;
    Engine::Ref<Game3Manager> game3Manager;
    bool isOnGround = true;

    void OnStart() override;
    void OnDestroyed() override;
    void OnCollide(const Engine::Collision& collision) override;
    bool WantsFrame() const override { return false; }

    // Bound to the jump control.
    void Jump();

private:
    // NOTE: a duck unloaded before it started never scaled the gravity, so it
    // must not scale it back either.
    bool gravityScaled_ = false;
};

}  // namespace Game

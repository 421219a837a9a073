#pragma once
// Game2PlayerController: the duck of the shooter game. Moves sideways with the
// joystick during the play, stays within the lane, fires bullets up the lane
// and is pushed back when an enemy runs into it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Joystick.h"

namespace Game {

class Game2Manager;
class Duck;

class Game2PlayerController : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Template bulletPrefab;

    static constexpr int SPEED = 4;  // units per second at full deflection
    static constexpr float X_RANGE = 2.2f;
    static constexpr float BULLET_Y_SPAWN_POSITION = 0.5f;

    Engine::Ref<Game2Manager> game2Manager;
    Engine::Ref<Duck> duck;
    Engine::Ref<Engine::RigidBody> rigidbody;

    void OnStart() override;
    void OnFrame() override;
    void OnCollide(const Engine::Collision& collision) override;

    // Fires one bullet; called by the fire button.
    void Shot();
};

}  // namespace Game

#pragma once
// Obstacle: slides down the lane towards the duck during the play and scores
// a point once it has got past and is removed.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"

namespace Game {

class Game3Manager;

class Obstacle : public Engine::Behaviour {
public:
    static constexpr int DESTROY_POSITION = -15;
    static constexpr int SPEED = 30;  // units per second

    Engine::Ref<Game3Manager> gameManager3;
    Engine::Ref<Engine::RigidBody> rigidbody;

    void OnStart() override;
    void OnFrame() override;
    void OnCollide(const Engine::Collision& collision) override;
    void OnDestroyed() override;
};

}  // namespace Game

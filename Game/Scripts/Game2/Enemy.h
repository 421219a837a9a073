#pragma once
// Enemy: a chicken running down the lane towards the duck. A bullet knocks it
// out for a point; reaching the duck or getting past it ends the play.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Game {

class Game2Manager;

class Enemy : public Engine::Behaviour {
public:
    // Set in the scene: the puff copied where the enemy is hit.
    Engine::Template explosionParticle;

    static constexpr float X_SPAWN_RANGE = 2.2f;
    static constexpr int Y_SPAWN_POSITION = 0;
    static constexpr int Z_SPAWN_POSITION = 10;
    static constexpr int SPEED = 3;  // units per second
    static constexpr int DESTROY_POSITION = -10;

    Engine::Ref<Game2Manager> game2Manager;
    Engine::Ref<Engine::AnimationPlayer> animator;

    void OnStart() override;
    void OnFrame() override;
    void OnCollide(const Engine::Collision& collision) override;

private:
    glm::vec3 GenerateRandomSpawnPosition() const;
    void SetRun(bool run);
};

}  // namespace Game

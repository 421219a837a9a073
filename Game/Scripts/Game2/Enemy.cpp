/*
 * Places the enemy at a random x at the far end and runs it while the manager's state is GAME. A
 * bullet scores and destroys it; touching the duck or passing the near limit calls FinishGame
 * instead. That call changes the shared state, so the other enemies stop on their next frame.
 */
#include "Game/Scripts/Game2/Enemy.h"

#include "Engine/Physics/Physics.h"
#include "Engine/Random/Random.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Game2/Game2Manager.h"

namespace Game {

void Enemy::OnStart() {
    GetTransform().SetPosition(GenerateRandomSpawnPosition());
    if (auto* o = Engine::Scene::FindWithTag("Game2Manager")) game2Manager = o->GetComponent<Game2Manager>();
    animator = GetComponent<Engine::AnimationPlayer>();
    SetRun(true);
}

glm::vec3 Enemy::GenerateRandomSpawnPosition() const {
    return {Engine::Random::Range(-X_SPAWN_RANGE, X_SPAWN_RANGE), static_cast<float>(Y_SPAWN_POSITION),
            static_cast<float>(Z_SPAWN_POSITION)};
}

void Enemy::SetRun(bool run) {
    if (auto* a = animator.Get()) a->SetBool("Run", run);
}

void Enemy::OnFrame() {
    Game2Manager* manager = game2Manager.Get();
    // The move follows the enemy's own forward axis, so z falls from 10 to -10 only if the
    // template faces down the lane; at 3 units a second that takes about 6.7 seconds.
    if (manager && manager->state == GameState::GAME)
        GetTransform().Translate({0.0f, 0.0f, static_cast<float>(SPEED) * Engine::Time::FrameDelta()},
                                 Engine::Space::Self);
    else
        SetRun(false);
    // Tested in every state, so an enemy already past the limit is removed even without a manager.
    if (GetTransform().Position().z < static_cast<float>(DESTROY_POSITION)) {
        if (manager) manager->FinishGame();
        Engine::Scene::Destroy(Owner());
    }
}

void Enemy::OnCollide(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.Other();
    if (!other) return;
    Game2Manager* manager = game2Manager.Get();
    if (other->CompareTag("Bullet")) {
        EventBus::playChickenSound.Raise();
        // The puff keeps the rotation its template gives it.
        Engine::Scene::Spawn(explosionParticle, GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
                             glm::quat(1, 0, 0, 0));
        if (manager) manager->AddScore();
        Engine::Scene::Destroy(Owner());
    }
    if (other->CompareTag("Duck")) {
        SetRun(false);
        if (manager) manager->FinishGame();
    }
}

}  // namespace Game

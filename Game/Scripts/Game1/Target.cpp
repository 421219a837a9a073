/*
 * Throws a target upward with a random spin from a random place along x. A touch during play then
 * destroys it and adds its score, while entering a trigger destroys it and, unless it is a bad
 * target, finishes the game.
 */
#include "Game/Scripts/Game1/Target.h"

#include "Engine/Random/Random.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Game1/Game1Manager.h"

namespace Game {

void Target::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game1Manager")) game1Manager = o->GetComponent<Game1Manager>();
    rigidbody = GetComponent<Engine::RigidBody>();
    if (auto* body = rigidbody.Get()) {
        body->AddForce(RandomForce(), Engine::ForceMode::Impulse);
        // Three draws, in the order x, y, z.
        const float x = RandomTorque();
        const float y = RandomTorque();
        const float z = RandomTorque();
        body->AddTorque({x, y, z}, Engine::ForceMode::Impulse);
    }
    GetTransform().SetPosition(RandomSpawnPos());
}

glm::vec3 Target::RandomForce() const {
    // Only y is set, so the push is straight up; the sideways variety comes from the spawn
    // position.
    return glm::vec3(0.0f, 1.0f, 0.0f) * Engine::Random::Range(MIN_FORCE, MAX_FORCE);
}

float Target::RandomTorque() const {
    return Engine::Random::Range(-TORQUE, TORQUE);
}

glm::vec3 Target::RandomSpawnPos() const {
    // Whole numbers from -2 up to but not including 2.
    const int x = Engine::Random::Range(-X_SPAWN_RANGE, X_SPAWN_RANGE);
    return {static_cast<float>(x), static_cast<float>(Y_SPAWN_POSITION), 0.0f};
}

void Target::OnTouch() {
    Game1Manager* manager = game1Manager.Get();
    // Targets still in the air after the finish can no longer change the score.
    if (!manager || manager->state != GameState::GAME) return;
    EventBus::playBallSound.Raise();
    Engine::Scene::Destroy(Owner());
    const glm::vec3 at = GetTransform().Position();
    // The effect keeps the rotation its template gives it.
    Engine::Scene::Spawn(explosionParticle, at, glm::quat(1, 0, 0, 0));
    manager->AddScore(targetScore);
}

void Target::OnEnterTrigger(Engine::Collider&) {
    // The state check keeps a second falling target from finishing the game again.
    if (Game1Manager* manager = game1Manager.Get();
        manager && !isBadTarget && manager->state != GameState::FINISH)
        manager->FinishGame();
    Engine::Scene::Destroy(Owner());
}

}  // namespace Game

#include "Game/Scripts/Game2/Game2PlayerController.h"

#include "Engine/Physics/Physics.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Game2/Game2Manager.h"

namespace Game {

void Game2PlayerController::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game2Manager")) game2Manager = o->GetComponent<Game2Manager>();
    rigidbody = GetComponent<Engine::RigidBody>();
    duck = GetComponent<Duck>();
    if (Duck* d = duck.Get()) d->blockHit = true;
}

void Game2PlayerController::OnFrame() {
    // NOTE: the clamp reads the position before this frame's move, so the duck
    // may end a frame up to one move beyond the range; the next frame puts it back.
    Engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    if (p.x < -X_RANGE) {
        p.x = -X_RANGE;
        t.SetPosition(p);
    } else if (p.x > X_RANGE) {
        p.x = X_RANGE;
        t.SetPosition(p);
    }
    Game2Manager* manager = game2Manager.Get();
    if (!manager || manager->state != GameState::GAME) return;
    const Engine::Joystick* stick = joystick.Get();
    const float horizontal = stick ? stick->Horizontal() : 0.0f;
    t.Translate(glm::vec3(horizontal * Engine::Time::FrameDelta() * static_cast<float>(SPEED), 0.0f, 0.0f),
                Engine::Space::Self);
    if (Duck* d = duck.Get()) d->PlayRunAnimation(horizontal != 0.0f);
}

void Game2PlayerController::Shot() {
    const glm::vec3 p = GetTransform().Position();
    // The bullet keeps the rotation its template gives it.
    Engine::Scene::Spawn(bulletPrefab, {p.x, BULLET_Y_SPAWN_POSITION, p.z + 0.5f}, glm::quat(1, 0, 0, 0));
}

void Game2PlayerController::OnCollide(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.Other();
    if (!other || !other->CompareTag("Enemy")) return;
    if (auto* body = rigidbody.Get()) body->AddForce({0.0f, 0.0f, -10.0f}, Engine::ForceMode::Impulse);
    EventBus::playCrashSound.Raise();
}

}  // namespace Game

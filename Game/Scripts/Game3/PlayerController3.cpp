/*
 * Turns jump requests and collisions into impulses, with isOnGround allowing one jump per landing.
 * A crash pushes the duck back and ends the play through the manager.
 */
#include "Game/Scripts/Game3/PlayerController3.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Game3/Game3Manager.h"

namespace Game {

void PlayerController3::OnStart() {
    // Gravity belongs to the whole physics world, not to this duck, so OnDestroyed must divide the
    // factor out again. Otherwise each scene reload would compound it: 1.5, then 2.25.
    Engine::Physics::SetGravity(Engine::Physics::Gravity() * GRAVITY_MODIFIER);
    gravityScaled_ = true;
    if (auto* o = Engine::Scene::FindWithTag("Game3Manager")) game3Manager = o->GetComponent<Game3Manager>();
    rigidbody = GetComponent<Engine::RigidBody>();
}

void PlayerController3::OnDestroyed() {
    if (!gravityScaled_) return;
    gravityScaled_ = false;
    Engine::Physics::SetGravity(Engine::Physics::Gravity() / GRAVITY_MODIFIER);
}

void PlayerController3::Jump() {
    if (!isOnGround) return;
    EventBus::playJumpSound.Raise();
    if (auto* body = rigidbody.Get())
        body->AddForce({0.0f, static_cast<float>(JUMP_FORCE), 0.0f}, Engine::ForceMode::Impulse);
    isOnGround = false;
}

void PlayerController3::OnCollide(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.Other();
    if (!other) return;
    Game3Manager* manager = game3Manager.Get();
    // Landings count only during the play; the first jump needs none, as isOnGround starts true.
    if (other->CompareTag("Ground") && manager && manager->state == GameState::GAME) {
        isOnGround = true;
        return;
    }
    if (other->CompareTag("Obstacle")) {
        EventBus::playCrashSound.Raise();
        if (auto* body = rigidbody.Get()) body->AddForce({0.0f, 0.0f, -10.0f}, Engine::ForceMode::Impulse);
        if (manager) manager->FinishGame();
    }
}

}  // namespace Game

#include "Game/Scripts/Game3/Obstacle.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Scripts/Game3/Game3Manager.h"

namespace Game {

void Obstacle::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Game3Manager")) gameManager3 = o->GetComponent<Game3Manager>();
    rigidbody = GetComponent<Engine::RigidBody>();
}

void Obstacle::OnFrame() {
    Engine::Transform& t = GetTransform();
    if (Game3Manager* manager = gameManager3.Get(); manager && manager->state == GameState::GAME)
        t.Translate({0.0f, 0.0f, -static_cast<float>(SPEED) * Engine::Time::FrameDelta()},
                    Engine::Space::Self);
    if (t.Position().z < static_cast<float>(DESTROY_POSITION)) Engine::Scene::Destroy(Owner());
}

void Obstacle::OnCollide(const Engine::Collision& collision) {
    if (const Engine::SceneObject* other = collision.Other(); other && other->CompareTag("Duck"))
        if (auto* body = rigidbody.Get()) body->AddForce({0.0f, 0.0f, 10.0f}, Engine::ForceMode::Impulse);
}

void Obstacle::OnDestroyed() {
    // NOTE: an obstacle that goes with its scene (a restart, the way home)
    // scores nothing: the manager is going too, or already gone.
    Game3Manager* manager = gameManager3.Get();
    if (manager && !manager->Owner().Destroying()) manager->AddScore();
}

}  // namespace Game

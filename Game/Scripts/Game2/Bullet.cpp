/*
 * Moves the bullet by speed times frame time, so its pace does not depend on the frame rate, and
 * destroys it past z 10 or on touching an "Enemy".
 */
#include "Game/Scripts/Game2/Bullet.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"

namespace Game {

void Bullet::OnFrame() {
    Engine::Transform& t = GetTransform();
    t.Translate({0.0f, 0.0f, static_cast<float>(SPEED) * Engine::Time::FrameDelta()}, Engine::Space::Self);
    if (t.Position().z > static_cast<float>(DESTROY_POSITION)) Engine::Scene::Destroy(Owner());
}

void Bullet::OnCollide(const Engine::Collision& collision) {
    if (const Engine::SceneObject* other = collision.Other(); other && other->CompareTag("Enemy"))
        Engine::Scene::Destroy(Owner());
}

}  // namespace Game

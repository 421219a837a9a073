/*
 * PlayHitAnimation sets the animator's Hit flag and, when asked to play while hitCount is 0,
 * spawns a copy of the prefab and raises the crash sound.
 */
#include "Game/Scripts/World/Hands.h"

#include "Game/Scripts/EventBus.h"

namespace Game {

void Hands::OnStart() {
    animator = GetComponent<Engine::AnimationPlayer>();
}

void Hands::PlayHitAnimation(bool play) {
    if (Engine::AnimationPlayer* a = animator.Get()) a->SetBool("Hit", play);
    if (play && hitCount == 0) {
        hitCount = 1;
        Shot();
        EventBus::playCrashSound.Raise();
    } else {
        hitCount = 0;
    }
}

void Hands::Shot() {
    if (!bulletPrefab) return;
    const Engine::Transform& t = GetTransform();
    const glm::vec3 at = t.Position();
    // Position x, z and the rotation come from the hands; the height is fixed.
    Engine::Scene::Spawn(bulletPrefab, {at.x, BULLET_Y_SPAWN_POSITION, at.z}, t.Rotation());
}

}  // namespace Game

/*
 * Adds up frame time and destroys its owner once the total exceeds the limit.
 */
#include "Game/Scripts/ParticleDestroyer.h"

#include "Engine/Core/Runtime.h"

namespace Game {

void ParticleDestroyer::OnFrame() {
    time += Engine::Time::FrameDelta();
    if (time > lifeTime) Engine::Scene::Destroy(Owner());
}

}  // namespace Game

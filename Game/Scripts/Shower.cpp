/*
 * Passes an on/off flag to the object's animator, doing nothing while there is no animator.
 */
#include "Game/Scripts/Shower.h"

#include "Engine/Core/SceneObject.h"

namespace Game {

void Shower::OnStart() {
    animator = GetComponent<Engine::AnimationPlayer>();
}

void Shower::PlayShowerAnimation(bool play) {
    if (auto* a = animator.Get()) a->SetBool("Shower", play);
}

}  // namespace Game

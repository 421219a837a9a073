/*
 * Sizes the bed once at start and switches its animation on request.
 */
#include "Game/Scripts/Bed.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/Growth.h"

namespace Game {

void Bed::OnStart() {
    animator = GetComponent<Engine::AnimationPlayer>();
    CalculateBedScale();
}

void Bed::CalculateBedScale() {
    // Runs only from OnStart, so later ageing shows at the next start.
    GetTransform().SetLocalScale(Growth::ScaleForAge(MIN, MAX, SCALE_STEP));
}

void Bed::PlayBedAnimation(bool play) {
    if (auto* a = animator.Get()) a->SetBool("Bed", play);
}

}  // namespace Game

/*
 * Turns each animation method into a named bool on the animation player. Passing true starts an
 * animation and passing false ends it; without a player the call has no effect.
 */
#include "Game/Scripts/Duck.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Growth.h"

namespace Game {

void Duck::OnStart() {
    animator = GetComponent<Engine::AnimationPlayer>();
    if (calculateScale) CalculateDuckScale();
}

void Duck::CalculateDuckScale() {
    GetTransform().SetLocalScale(Growth::ScaleForAge(MIN, MAX, SCALE_STEP));
}

void Duck::SetParameter(const char* name, bool play) {
    if (auto* a = animator.Get()) a->SetBool(name, play);
}

void Duck::PlayClothAnimation(bool play) {
    SetParameter("Cloth", play);
}
void Duck::PlayFoodAnimation(bool play) {
    SetParameter("Food", play);
}
void Duck::PlayWashAnimation(bool play) {
    SetParameter("Wash", play);
}
void Duck::PlaySleepAnimation(bool play) {
    SetParameter("Sleep", play);
}
void Duck::PlayHitAnimation(bool play) {
    SetParameter("Hit", play);
}
void Duck::PlayRunAnimation(bool play) {
    SetParameter("Run", play);
}

void Duck::OnTouch() {
    if (blockHit) return;
    // Set before the sound and animation start, so further taps cannot trigger the hit again. This
    // class never clears the flag.
    blockHit = true;
    EventBus::playHitSound.Raise();
    PlayHitAnimation(true);
}

}  // namespace Game

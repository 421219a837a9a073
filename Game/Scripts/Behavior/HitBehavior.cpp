/*
 * Times the hit from state entry; blockHit is cleared separately, on exit.
 */
#include "Game/Scripts/Behavior/HitBehavior.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/Behavior/MainButtons.h"

namespace Game {

void HitBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    // If even one button is missing, this is false and those that were found are left alone, while
    // the hit still runs and ends.
    buttonsExist = MainButtons::Find(duck, shop, game, food, wash, sleep);
    if (buttonsExist) MainButtons::Switch(false, shop, game, food, wash, sleep);
}

void HitBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > HIT_TIME) {
        if (auto* d = duck.Get()) d->PlayHitAnimation(false);
        if (buttonsExist) MainButtons::Switch(true, shop, game, food, wash, sleep);
    }
}

void HitBehavior::OnStateExit(Engine::AnimationPlayer&) {
    // Tied to leaving the state, not to the timer, so it also runs when the state ends early.
    if (auto* d = duck.Get()) d->blockHit = false;
}

}  // namespace Game

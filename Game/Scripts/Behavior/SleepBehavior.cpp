/*
 * Keeps the main buttons switched off while the duck sleeps. Entry finds and disables them, and
 * once the summed frame time passes SLEEP_TIME the update clears the duck's sleep flag and enables
 * them again.
 */
#include "Game/Scripts/Behavior/SleepBehavior.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/Behavior/MainButtons.h"

namespace Game {

void SleepBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    MainButtons::Find(duck, shop, game, food, wash, sleep);
    MainButtons::Switch(false, shop, game, food, wash, sleep);
}

void SleepBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > SLEEP_TIME) {
        if (auto* d = duck.Get()) d->PlaySleepAnimation(false);
        MainButtons::Switch(true, shop, game, food, wash, sleep);
    }
}

}  // namespace Game

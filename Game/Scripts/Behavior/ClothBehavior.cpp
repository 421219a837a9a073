/*
 * Looks up the duck and buttons on entry, then times the state by summing frame deltas.
 */
#include "Game/Scripts/Behavior/ClothBehavior.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/Behavior/MainButtons.h"

namespace Game {

void ClothBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    MainButtons::Find(duck, shop, game, food, wash, sleep);
    MainButtons::Switch(false, shop, game, food, wash, sleep);
}

void ClothBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    // The timer is not reset here, so this block repeats each update until the state is left.
    if (time > CLOTH_TIME) {
        if (auto* d = duck.Get()) d->PlayClothAnimation(false);
        MainButtons::Switch(true, shop, game, food, wash, sleep);
    }
}

}  // namespace Game

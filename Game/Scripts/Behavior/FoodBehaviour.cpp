/*
 * Times the eating state by frame deltas; the references found on entry serve until it ends.
 */
#include "Game/Scripts/Behavior/FoodBehaviour.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/Behavior/MainButtons.h"

namespace Game {

void FoodBehaviour::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    MainButtons::Find(duck, shop, game, food, wash, sleep);
    MainButtons::Switch(false, shop, game, food, wash, sleep);
}

void FoodBehaviour::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > FOOD_TIME) {
        // Clears the flag that ApplyFood set on the click; the buttons come back in the same
        // update.
        if (auto* d = duck.Get()) d->PlayFoodAnimation(false);
        MainButtons::Switch(true, shop, game, food, wash, sleep);
    }
}

}  // namespace Game

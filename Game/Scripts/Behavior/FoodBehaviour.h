#pragma once
// FoodBehaviour: on the duck's "Food" state. Switches the five main buttons off while
// the state plays and ends it after FOOD_TIME seconds.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class FoodBehaviour : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr float FOOD_TIME = 4.167f;
    Engine::Ref<Duck> duck;
    Engine::Ref<Engine::Button> shop, game, food, wash, sleep;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

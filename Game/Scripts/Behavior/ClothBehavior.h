#pragma once
// ClothBehavior: on the duck's "Cloth" state. Switches the five main buttons off while
// the state plays and ends it after CLOTH_TIME seconds.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class ClothBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr float CLOTH_TIME = 4.167f;
    Engine::Ref<Duck> duck;
    Engine::Ref<Engine::Button> shop, game, food, wash, sleep;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

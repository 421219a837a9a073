#pragma once
// HitBehavior: on the duck's "Hit" state. Ends the hit after 2.5 s; switches
// the five main buttons off meanwhile, where all five exist.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class HitBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr float HIT_TIME = 2.5f;
    bool buttonsExist = false;
    Engine::Ref<Duck> duck;
    Engine::Ref<Engine::Button> shop, game, food, wash, sleep;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
    void OnStateExit(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

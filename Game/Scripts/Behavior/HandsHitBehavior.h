#pragma once
// HandsHitBehavior: on the hands' hit state. Keeps the hit control off while
// the hit plays and ends the hit after HIT_TIME.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/World/Hands.h"

namespace Game {

class HandsHitBehavior : public Engine::StateBehaviour {
public:
    static constexpr float HIT_TIME = 0.833f;  // seconds
    float time = 0.0f;                         // time spent in the state
    Engine::Ref<Hands> hands;
    Engine::Ref<Engine::Button> hitButton;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

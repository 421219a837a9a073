#pragma once
// BedBehavior: on the bed's "Bed" state; ends it after 5 s.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class BedBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr int BED_TIME = 5;
    Engine::Ref<Engine::SceneObject> bed;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

#pragma once
// ShowerBehavior: on the shower's "Shower" state. Starts the rain, stops it
// at 4 s and ends the state after 5 s.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class ShowerBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr int SHOWER_TIME = 5;
    static constexpr int RAIN_TIME = 4;
    Engine::Ref<Engine::SceneObject> shower;
    Engine::Ref<Engine::SceneObject> rain;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

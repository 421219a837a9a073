#pragma once
// TableBehavior: on the table's "Table" state; clears the table after 5 s.

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class TableBehavior : public Engine::StateBehaviour {
public:
    float time = 0.0f;
    static constexpr int TABLE_TIME = 5;
    Engine::Ref<Engine::SceneObject> table;

    void OnStateEnter(Engine::AnimationPlayer& player) override;
    void OnStateUpdate(Engine::AnimationPlayer& player) override;
};

}  // namespace Game

/*
 * Declares a component that holds seven dish objects, shows one by number and scales itself to the
 * pet's age at start.
 */
#pragma once
// Table: shows the chosen dish and grows with the pet's age.

#include <vector>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Table : public Engine::Behaviour {
public:
    static constexpr float MIN = 0.5f;
    static constexpr float MAX = 1.2f;
    static constexpr float INTERVAL = 0.023f;
    Engine::Ref<Engine::AnimationPlayer> animator;
    // Filled from food1 to food7 in OnStart; SetFood relies on a dish's index being its id minus
    // one.
    std::vector<Engine::Ref<Engine::SceneObject>> foodAll;
    Engine::Ref<Engine::SceneObject> food1, food2, food3, food4, food5, food6, food7;

    void PlayTableAnimation(bool play, int foodId);

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void CalculateTableScale();
    void SetFood(int foodId);
};

}  // namespace Game

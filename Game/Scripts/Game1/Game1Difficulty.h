#pragma once
// Game1Difficulty: a menu button of the target game that starts the play at
// its difficulty.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class Game1Manager;

class Game1Difficulty : public Engine::Behaviour {
public:
    int difficulty = 1;  // set in the scene; positive
    Engine::Ref<Game1Manager> game1Manager;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void SetDifficulty();
};

}  // namespace Game

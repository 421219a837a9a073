#pragma once
// Game2Difficulty: a menu button of the shooter game that starts the play at
// its difficulty.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class Game2Manager;

class Game2Difficulty : public Engine::Behaviour {
public:
    int difficulty = 1;  // set in the scene; positive
    Engine::Ref<Game2Manager> game2Manager;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void SetDifficulty();
};

}  // namespace Game

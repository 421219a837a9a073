#pragma once
// Difficulty3Button: a menu button of the runner game that starts the play at
// its difficulty.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class Game3Manager;

class Difficulty3Button : public Engine::Behaviour {
public:
    int difficulty = 1;  // set in the scene; positive
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Game3Manager> gameManager3;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void SetDifficulty();
};

}  // namespace Game

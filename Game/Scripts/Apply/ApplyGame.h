#pragma once
// ApplyGame: a mini-game button; records the play and leaves for the game's scene.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class ApplyGame : public Engine::Behaviour {
public:
    int gameId = 1;  // build index of the scene to load
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void GameClick(int id);
};

}  // namespace Game

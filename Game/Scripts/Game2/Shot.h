#pragma once
// Shot: the fire button of the shooter game. A click fires one bullet and
// switches the button off for the recharge, which its own image fills.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace Game {

class Game2PlayerController;

class Shot : public Engine::Behaviour {
public:
    static constexpr float RECHARGE_TIME = 0.5f;  // seconds

    Engine::Ref<Game2PlayerController> game2PlayerController;
    Engine::Ref<Engine::Image> progress;
    Engine::Ref<Engine::Button> button;
    float time = 0.0f;  // recharge time elapsed
    bool startTimer = false;

    void OnStart() override;
    void OnFrame() override;

private:
    void ButtonClick();
};

}  // namespace Game

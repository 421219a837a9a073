#pragma once
// ApplyCoin: a grant button; every click adds `coinCount` coins.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class ApplyCoin : public Engine::Behaviour {
public:
    int coinCount = 0;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void AddCoin(int count);
};

}  // namespace Game

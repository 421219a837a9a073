#pragma once
// ApplyDiamond: a grant button; every click adds `diamondCount` diamonds.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class ApplyDiamond : public Engine::Behaviour {
public:
    int diamondCount = 0;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void AddDiamond(int count);
};

}  // namespace Game

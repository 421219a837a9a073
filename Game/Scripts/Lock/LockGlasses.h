#pragma once
// LockGlasses: laid over the button of a pair of glasses that must be bought; shown while
// the item is not owned. A click buys it (coins first, then diamonds).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

namespace Game {

class LockGlasses : public Engine::Behaviour {
public:
    int glassesId = 0;
    int price = 0;
    bool isCoin = false;
    bool isDiamond = false;
    Engine::Ref<Engine::Button> button;

    void OnActivate() override;
    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void UpdateLock();
    void LockClick();
};

}  // namespace Game

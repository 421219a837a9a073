#pragma once
// LockFood: laid over a dish's button; shown while the balance of the dish's
// currency is below its price. Stores nothing.

#include "Engine/Core/Component.h"

namespace Game {

class LockFood : public Engine::Behaviour {
public:
    int price = 0;
    bool isCoin = false;
    bool isDiamond = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
    bool WantsFrame() const override { return false; }

private:
    void UpdateLockCoin();
    void UpdateLockDiamond();
};

}  // namespace Game

#pragma once
// Coin: a counter label showing the stored coin balance; refreshed on every
// coinChanged.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace Game {

class Coin : public Engine::Behaviour {
public:
    // The label on this object, found at start.
    Engine::Ref<Engine::Text> text;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
    bool WantsFrame() const override { return false; }

private:
    void UpdateCoin();
};

}  // namespace Game

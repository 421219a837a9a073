#pragma once
// World: offers the world scene's controls a way to remove the banner.

#include "Engine/Core/Component.h"

namespace Game {

class World : public Engine::Behaviour {
public:
    // For controls: raises destroyBanner.
    void DestroyBanner();
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

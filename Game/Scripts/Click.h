#pragma once
// Click: makes its button play the click effect.

#include "Engine/Core/Component.h"

namespace Game {

class Click : public Engine::Behaviour {
public:
    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

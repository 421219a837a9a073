#pragma once
// ToggleClick: the music toggle. Shows the stored setting and raises
// switchMusic whenever the player flips it.

#include "Engine/Core/Component.h"

namespace Game {

class ToggleClick : public Engine::Behaviour {
public:
    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

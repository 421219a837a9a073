#pragma once
// KeyClick: clicks its own button when a key goes down, for desktop play
// (Space jumps, F throws). A switched-off button ignores it as it ignores taps.

#include "Engine/Core/Component.h"
#include "Engine/Input/Input.h"

namespace Game {

class KeyClick : public Engine::Behaviour {
public:
    Engine::Key key = Engine::Key::Space;

    void OnFrame() override;
};

}  // namespace Game

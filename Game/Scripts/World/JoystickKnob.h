#pragma once
// JoystickKnob: the knob drawn on an on-screen joystick; follows the stick's
// axes every frame (it is a child of the joystick's rect).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Joystick.h"

namespace Game {

class JoystickKnob : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Joystick> joystick;

    void OnFrame() override;
};

}  // namespace Game

#pragma once
// JoystickKnob: on the knob image inside a joystick, keeps the knob where the
// stick is held (the stick's radius, up on screen for a positive vertical).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Joystick.h"

namespace Game {

class JoystickKnob : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Joystick> joystick;  // set in the scene

    void OnFrame() override;
};

}  // namespace Game

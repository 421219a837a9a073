/*
 * Places the knob each frame at deflection times radius, y negated: (0.5, 1) at radius 80 gives
 * (40, -80).
 */
#include "Game/Scripts/Game2/JoystickKnob.h"

#include "Engine/UI/UiRect.h"

namespace Game {

void JoystickKnob::OnFrame() {
    const Engine::Joystick* stick = joystick.Get();
    auto* rect = GetComponent<Engine::UiRect>();
    if (!stick || !rect) return;
    rect->position = glm::vec2(stick->Horizontal(), -stick->Vertical()) * stick->radius;
}

}  // namespace Game

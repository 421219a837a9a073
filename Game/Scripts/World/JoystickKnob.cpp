/*
 * Places the knob at the stick's axes times its radius, with y flipped: axes (0, 1) and radius 50
 * give (0, -50).
 */
#include "Game/Scripts/World/JoystickKnob.h"

#include "Engine/UI/UiRect.h"

namespace Game {

void JoystickKnob::OnFrame() {
    const Engine::Joystick* stick = joystick.Get();
    auto* rect = GetComponent<Engine::UiRect>();
    if (!stick || !rect) return;
    const glm::vec2 axes = stick->Axes();
    rect->position = glm::vec2(axes.x, -axes.y) * stick->radius;  // canvas y runs down
}

}  // namespace Game

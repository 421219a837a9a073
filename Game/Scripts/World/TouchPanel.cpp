#include "Game/Scripts/World/TouchPanel.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/UiRect.h"

namespace Game {

namespace {
// Canvas pixels (y down) to screen pixels (y up).
glm::vec2 ToScreen(glm::vec2 canvas) {
    return {canvas.x, Engine::Canvas::kHeight - canvas.y};
}
}  // namespace

void TouchPanel::OnPointerDown(const Engine::PointerEvent& event) {
    Pressed = true;
    PointerId = event.pointerId;
    PointerOld = ToScreen(event.position);
}

void TouchPanel::OnPointerUp(const Engine::PointerEvent& event) {
    // Another finger that pressed the panel later took it over; its release counts.
    if (event.pointerId == PointerId) Pressed = false;
}

void TouchPanel::OnFrame() {
    if (!Pressed) {
        TouchDist = {0.0f, 0.0f};
        return;
    }
    // NOTE: the touch is found by its pointer id, not by its place in the list:
    // the list closes up when an earlier finger lifts.
    glm::vec2 position = Engine::Input::MousePosition();
    for (const Engine::Touch& touch : Engine::Input::Touches())
        if (touch.pointerId == PointerId) {
            position = touch.position;
            break;
        }
    position = ToScreen(position);
    TouchDist = position - PointerOld;
    PointerOld = position;
}

}  // namespace Game

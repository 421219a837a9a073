/*
 * Shifts and shrinks the rect's visual on a press and resets both on release.
 */
#include "Game/Scripts/Ui/PressSink.h"

#include "Engine/UI/UiRect.h"

namespace Game {

void PressSink::OnPointerDown(const Engine::PointerEvent&) {
    Sink(true);
}
void PressSink::OnPointerUp(const Engine::PointerEvent&) {
    Sink(false);
}
// A button hidden while pressed must not come back sunk.
void PressSink::OnDeactivate() {
    Sink(false);
}

void PressSink::Sink(bool down) {
    if (auto* rect = GetComponent<Engine::UiRect>()) {
        rect->visualOffset.y = down ? kDepth : 0.0f;
        rect->visualScale = down ? kScale : 1.0f;
    }
}

}  // namespace Game

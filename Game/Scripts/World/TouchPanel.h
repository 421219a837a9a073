#pragma once
// TouchPanel: the look panel. Turns a press and drag on its screen area into
// a drag distance per frame (screen pixels, y up, so a drag upwards is
// positive y).

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"

namespace Game {

class TouchPanel : public Engine::Behaviour, public Engine::PointerHandler {
public:
    // Movement of the pressing pointer since the previous frame; 0 while not pressed.
    glm::vec2 TouchDist{0.0f};
    // The pointer's screen position at the previous frame (at the press, at first).
    glm::vec2 PointerOld{0.0f};
    bool Pressed = false;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnFrame() override;

protected:
    int PointerId = 0;  // the pointer that pressed the panel
};

}  // namespace Game

#pragma once
// Joystick: an on-screen stick whose base stays in place. A press on its rect
// takes it; dragging moves the knob up to `radius` canvas pixels from the
// rect's centre. Axes run -1..1 (right and up positive), 0 when released.
// With `keyboard` set, WASD / the arrow keys drive the same axes while no
// pointer holds it (desktop play).

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"

namespace Engine {

class Joystick : public Component, public PointerHandler {
public:
    float radius = 150.0f;  // canvas pixels of full deflection
    bool keyboard = false;

    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Axes() const { return {Horizontal(), Vertical()}; }
    bool Held() const { return pointer_ != kNone; }
    glm::vec2 Knob() const { return knob_; }  // -1..1 each, y up (for drawing)

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDeactivate() override;
    bool WantsFrame() const override { return false; }

private:
    static constexpr int kNone = -1000000;
    void MoveKnob(glm::vec2 canvasPoint);
    glm::vec2 KeyAxes() const;
    int pointer_ = kNone;
    glm::vec2 knob_{0.0f};
};

}  // namespace Engine

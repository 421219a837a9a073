#pragma once
// STAND-IN until the input module's joystick lands: an on-screen stick on a
// UiRect. Axes run -1..1 (right and up positive), 0 when released.

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

class Joystick : public Component, public PointerHandler {
public:
    float radius = 150.0f;  // canvas pixels of full deflection
    bool keyboard = false;

    float Horizontal() const { return knob_.x; }
    float Vertical() const { return knob_.y; }
    glm::vec2 Knob() const { return knob_; }
    bool Held() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override {
        held_ = true;
        MoveKnob(e.position);
    }
    void OnPointerDrag(const PointerEvent& e) override { MoveKnob(e.position); }
    void OnPointerUp(const PointerEvent&) override {
        held_ = false;
        knob_ = glm::vec2(0.0f);
    }
    bool WantsFrame() const override { return false; }

private:
    void MoveKnob(glm::vec2 p) {
        auto* rect = GetComponent<UiRect>();
        if (!rect || radius <= 0.0f) return;
        glm::vec2 d = (p - rect->CanvasRect().Center()) / radius;
        d.y = -d.y;
        const float length = glm::length(d);
        if (length > 1.0f) d /= length;
        knob_ = d;
    }
    bool held_ = false;
    glm::vec2 knob_{0.0f};
};

}  // namespace Engine

/*
 * Turns one pointer's position into a stick deflection and merges it with the keys. OnPointerDown
 * claims the stick by storing the pointer's id in pointer_; other pointers are ignored until
 * release or deactivation clears it. MoveKnob writes knob_, and Horizontal and Vertical add
 * KeyAxes to it on each read.
 */
#include "Engine/UI/Joystick.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (pointer_ != kNone) return;  // held by another finger
    pointer_ = e.pointerId;
    MoveKnob(e.position);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) MoveKnob(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = kNone;
    knob_ = glm::vec2(0.0f);
}

void Joystick::OnDeactivate() {
    pointer_ = kNone;
    knob_ = glm::vec2(0.0f);
}

void Joystick::MoveKnob(glm::vec2 p) {
    auto* rect = GetComponent<UiRect>();
    if (!rect || radius <= 0.0f) return;
    // With radius 150, a point 75 right of and 150 above the centre gives (0.5, -1), flipped to
    // (0.5, 1), then shortened to about (0.45, 0.89).
    glm::vec2 d = (p - rect->CanvasRect().Center()) / radius;
    d.y = -d.y;  // canvas y runs down; up is positive
    const float length = glm::length(d);
    if (length > 1.0f) d /= length;
    knob_ = d;
}

glm::vec2 Joystick::KeyAxes() const {
    InputSystem* input = InputSystem::Current();
    if (!keyboard || !input || pointer_ != kNone) return glm::vec2(0.0f);
    glm::vec2 a{0.0f};
    if (input->Held(Key::Right) || input->Held(Key::D)) a.x += 1.0f;
    if (input->Held(Key::Left) || input->Held(Key::A)) a.x -= 1.0f;
    if (input->Held(Key::Up) || input->Held(Key::W)) a.y += 1.0f;
    if (input->Held(Key::Down) || input->Held(Key::S)) a.y -= 1.0f;
    const float length = glm::length(a);
    return length > 1.0f ? a / length : a;
}

float Joystick::Horizontal() const {
    return std::clamp(knob_.x + KeyAxes().x, -1.0f, 1.0f);
}

float Joystick::Vertical() const {
    return std::clamp(knob_.y + KeyAxes().y, -1.0f, 1.0f);
}

}  // namespace Engine

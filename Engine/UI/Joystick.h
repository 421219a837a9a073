#pragma once
// TEMPORARY stand-in for the on-screen joystick (replaced by the real one on merge).
#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"

namespace Engine {

class Joystick : public Component, public PointerHandler {
public:
    float radius = 150.0f;
    bool keyboard = false;
    float Horizontal() const { return h; }
    float Vertical() const { return v; }
    bool WantsFrame() const override { return false; }
    float h = 0.0f, v = 0.0f;
};

}  // namespace Engine

#pragma once
// UI layout (Rect, Canvas, UiRect): every UI element is a SceneObject below a Canvas with a UiRect.
// Canvas coordinates are reference pixels of a 1080 x 1920 portrait screen,
// origin top-left, y down. A rect sits at `anchor` (0..1 of its parent rect)
// plus `position`, centred on that point, `size` wide and high.

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas : public Component {
public:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    int sortOrder = 0;  // higher draws on top and takes touches first
    bool WantsFrame() const override { return false; }
};

class UiRect : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    // Whether a touch on this rect stops here (images and controls do).
    bool raycastTarget = false;
    // Drawing only (presses, pops, shakes): the rect and everything below it
    // is drawn scaled about its centre and moved by this many reference
    // pixels. Layout and hit testing keep the rect as it is.
    glm::vec2 visualOffset{0.0f};
    float visualScale = 1.0f;

    // The rect in canvas coordinates (walks up to the canvas).
    Rect CanvasRect() const;
    bool WantsFrame() const override { return false; }
};

}  // namespace Engine

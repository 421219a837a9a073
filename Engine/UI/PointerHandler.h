#pragma once
// Components that take pointer-pressed / pointer-released events on their UI
// rect derive from PointerHandler as well as from Component.

#include <glm/glm.hpp>

namespace Engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(glm::vec2 /*canvasPos*/) {}
    virtual void OnPointerUp(glm::vec2 /*canvasPos*/) {}
    // While pressed: the pointer moved by `delta` canvas pixels.
    virtual void OnPointerDrag(glm::vec2 /*canvasPos*/, glm::vec2 /*delta*/) {}
};

}  // namespace Engine

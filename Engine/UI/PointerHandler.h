#pragma once
// Components that take pointer-pressed / pointer-released events on their UI
// rect derive from PointerHandler as well as from Component. Each event names
// the pointer (finger or mouse) it belongs to: a press and its drags and
// release go to the element the press began on, whatever other pointers do.

#include <glm/glm.hpp>

namespace Engine {

struct PointerEvent {
    int pointerId = 0;         // 0 is the mouse or the first finger
    glm::vec2 position{0.0f};  // canvas pixels (1080 x 1920 reference, y down)
    glm::vec2 delta{0.0f};     // drags: movement since the last event of this pointer
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
};

}  // namespace Engine

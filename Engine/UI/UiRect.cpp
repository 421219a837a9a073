/*
 * Places a rect relative to its nearest ancestor UiRect, recursing upwards; with none before the
 * canvas, the full 1080 x 1920 area is the parent.
 */
#include "Engine/UI/UiRect.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {

Rect UiRect::CanvasRect() const {
    Rect parent{0, 0, Canvas::kWidth, Canvas::kHeight};
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent()) {
        if (auto* r = p->GetComponent<UiRect>()) {
            parent = r->CanvasRect();
            break;
        }
        // Checked after the UiRect, so a rect on the Canvas object itself still counts.
        if (p->GetComponent<Canvas>()) break;
    }
    const glm::vec2 c{parent.x + parent.w * anchor.x + position.x,
                      parent.y + parent.h * anchor.y + position.y};
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace Engine

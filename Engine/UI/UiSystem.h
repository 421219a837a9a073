#pragma once
// UiSystem: takes pointer input (from the window or the scenario runner),
// hit-tests the UI and delivers clicks, pointer events and object touches in
// the frame's input phase.
//
// Hit testing picks the topmost active element under the pointer that takes
// touches (a raycast-target UiRect, a Button or a Toggle): canvases by sort
// order, then draw order (parents under children, later siblings on top).
// Object touches (a ray from the main camera) are not blocked by the UI.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class PointerHandler;

class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem* Current();

    // Queued; delivered in the next input phase. Canvas coordinates.
    void QueuePress(glm::vec2 p);
    void QueueDrag(glm::vec2 p);
    void QueueRelease(glm::vec2 p);
    void QueueTap(glm::vec2 p) {
        QueuePress(p);
        QueueRelease(p);
    }
    // Touch an object directly, as if the pointer ray had hit it.
    void QueueTouch(SceneObject& object);

    // The topmost element taking touches at p, or nullptr.
    SceneObject* HitTest(glm::vec2 p) const;
    // Picks the 3D object under a canvas point (set by the collider module).
    std::function<SceneObject*(glm::vec2)> pickObject;

    bool PointerDown() const { return pressed_; }
    glm::vec2 PointerPosition() const { return pointer_; }

    void OnInput() override;

private:
    struct Event {
        enum Type { Press, Drag, Release, Touch } type;
        glm::vec2 p;
        Ref<SceneObject> object;
    };
    void DeliverPress(glm::vec2 p);
    void DeliverRelease(glm::vec2 p);

    std::vector<Event> queue_;
    std::vector<Event> batch_;
    Ref<SceneObject> pressedOn_;
    bool pressed_ = false;
    glm::vec2 pointer_{0.0f};
};

}  // namespace Engine

#pragma once
// UiSystem: the UI's hit testing. Input (Engine/Input) asks it which element
// a press lands on and delivers the pointer events and clicks.
//
// Hit testing picks the topmost active element under the pointer that takes
// touches (a raycast-target UiRect, a Button or a Toggle): canvases by sort
// order, then draw order (parents under children, later siblings on top).

#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/PointerHandler.h"

namespace Engine {

class Canvas;

class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem* Current();

    // The topmost element taking touches at p, or nullptr.
    SceneObject* HitTest(glm::vec2 p) const;

    // Calls fn on every active pointer handler of the object.
    template <typename Fn>
    static void ForEachHandler(SceneObject& o, Fn&& fn);

    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;

private:
    std::vector<Canvas*> canvases_;  // in creation order
    mutable std::vector<std::pair<int, SceneObject*>> sorted_;
};

template <typename Fn>
void UiSystem::ForEachHandler(SceneObject& o, Fn&& fn) {
    // Index loop: a handler may add components.
    for (size_t i = 0; i < o.Components().size(); ++i) {
        Component* c = o.Components()[i].get();
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->IsActiveAndEnabled() && !c->Destroying())
            fn(*h);
    }
}

}  // namespace Engine

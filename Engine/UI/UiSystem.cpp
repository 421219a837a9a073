#include "Engine/UI/UiSystem.h"

#include <algorithm>

#include "Engine/UI/Button.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

namespace {
UiSystem* g_current = nullptr;

bool TakesTouches(const SceneObject& o, const UiRect& rect) {
    if (rect.raycastTarget) return true;
    auto* b = o.GetComponent<Button>();
    auto* t = o.GetComponent<Toggle>();
    return b || t;
}

void HitWalk(SceneObject& o, glm::vec2 p, SceneObject*& hit) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (auto* rect = o.GetComponent<UiRect>(); rect && rect->Enabled())
        if (TakesTouches(o, *rect) && rect->CanvasRect().Contains(p)) hit = &o;
    for (auto& child : o.Children()) HitWalk(*child, p, hit);
}

template <typename Fn>
void ForEachHandler(SceneObject& o, Fn&& fn) {
    for (auto& c : o.Components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) fn(*h);
}
}  // namespace

UiSystem::UiSystem() {
    g_current = this;
    queue_.reserve(16);
    batch_.reserve(16);
}

UiSystem::~UiSystem() {
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::QueuePress(glm::vec2 p) {
    queue_.push_back({Event::Press, p, {}});
}
void UiSystem::QueueDrag(glm::vec2 p) {
    queue_.push_back({Event::Drag, p, {}});
}
void UiSystem::QueueRelease(glm::vec2 p) {
    queue_.push_back({Event::Release, p, {}});
}
void UiSystem::QueueTouch(SceneObject& object) {
    queue_.push_back({Event::Touch, {}, Ref<SceneObject>(object)});
}

SceneObject* UiSystem::HitTest(glm::vec2 p) const {
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (auto& root : Runtime::Current().Roots())
        if (auto* canvas = root->GetComponent<Canvas>(); canvas && root->ActiveSelf() && !root->Destroying())
            canvases.push_back({canvas->sortOrder, root.get()});
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [order, root] : canvases) {
        SceneObject* hit = nullptr;
        HitWalk(*root, p, hit);
        if (hit) return hit;
    }
    return nullptr;
}

void UiSystem::DeliverPress(glm::vec2 p) {
    pressed_ = true;
    pointer_ = p;
    SceneObject* hit = HitTest(p);
    pressedOn_ = hit;
    if (hit) ForEachHandler(*hit, [p](PointerHandler& h) { h.OnPointerDown({0, p, {}}); });
    if (pickObject)
        if (SceneObject* object = pickObject(p)) Runtime::Current().DeliverTouch(*object);
}

void UiSystem::DeliverRelease(glm::vec2 p) {
    pressed_ = false;
    pointer_ = p;
    SceneObject* pressed = pressedOn_.Get();
    pressedOn_.Reset();
    if (!pressed) return;
    ForEachHandler(*pressed, [p](PointerHandler& h) { h.OnPointerUp({0, p, {}}); });
    // A click is a press and a release on the same element.
    if (HitTest(p) != pressed) return;
    if (auto* button = pressed->GetComponent<Button>()) button->Click();
    if (auto* toggle = pressed->GetComponent<Toggle>()) toggle->Click();
}

void UiSystem::OnInput() {
    batch_.clear();
    batch_.swap(queue_);
    for (const Event& e : batch_) {
        switch (e.type) {
            case Event::Press:
                DeliverPress(e.p);
                break;
            case Event::Drag: {
                const glm::vec2 delta = e.p - pointer_;
                pointer_ = e.p;
                if (SceneObject* pressed = pressedOn_.Get())
                    ForEachHandler(*pressed, [&](PointerHandler& h) { h.OnPointerDrag({0, e.p, delta}); });
                break;
            }
            case Event::Release:
                DeliverRelease(e.p);
                break;
            case Event::Touch:
                if (SceneObject* o = e.object.Get()) Runtime::Current().DeliverTouch(*o);
                break;
        }
    }
}

}  // namespace Engine

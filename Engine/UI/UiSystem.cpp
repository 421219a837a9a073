/*
 * Finds the object a touch lands on. The component callbacks keep canvases_ current; HitTest
 * filters it to live root canvases, sorts them by sortOrder, highest first, and walks each tree
 * until one yields a hit. Current() returns the system constructed last, until that one is
 * destroyed.
 */
#include "Engine/UI/UiSystem.h"

#include <algorithm>

#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

namespace {
UiSystem* g_current = nullptr;

bool TakesTouches(const SceneObject& o, const UiRect& rect) {
    if (rect.raycastTarget) return true;
    return o.GetComponent<Button>() || o.GetComponent<Toggle>();
}

// Visits parents before children and siblings in order, overwriting hit each time, so the last
// match is the topmost. An inactive object hides its whole subtree; a disabled rect only skips
// itself.
void HitWalk(SceneObject& o, glm::vec2 p, SceneObject*& hit) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (auto* rect = o.GetComponent<UiRect>(); rect && rect->Enabled())
        if (TakesTouches(o, *rect) && rect->CanvasRect().Contains(p)) hit = &o;
    for (auto& child : o.Children()) HitWalk(*child, p, hit);
}
}  // namespace

UiSystem::UiSystem() {
    g_current = this;
    canvases_.reserve(8);
    sorted_.reserve(8);
}

UiSystem::~UiSystem() {
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::OnComponentAdded(Component& component) {
    if (auto* canvas = dynamic_cast<Canvas*>(&component)) canvases_.push_back(canvas);
}

void UiSystem::OnComponentRemoved(Component& component) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &component), canvases_.end());
}

SceneObject* UiSystem::HitTest(glm::vec2 p) const {
    sorted_.clear();
    for (Canvas* canvas : canvases_) {
        SceneObject& root = canvas->Owner();
        // Canvases nested under another object are left out.
        if (!root.Parent() && root.ActiveSelf() && !root.Destroying() && canvas->Enabled())
            sorted_.push_back({canvas->sortOrder, &root});
    }
    std::stable_sort(sorted_.begin(), sorted_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [order, root] : sorted_) {
        SceneObject* hit = nullptr;
        HitWalk(*root, p, hit);
        if (hit) return hit;
    }
    return nullptr;
}

}  // namespace Engine

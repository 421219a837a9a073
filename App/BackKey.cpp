/*
 * Turns one back press into at most one queued tap. The dialog rows are tried in order, and the
 * first whose dialog and close button are both active ends the search. If none qualifies, the home
 * button is tried, except in scene 0.
 */
#include "App/BackKey.h"

#include "Engine/Core/Runtime.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSystem.h"

namespace App {

namespace {
// Taps `button` when `dialog` is shown; true when it did.
bool TapIfShown(Engine::Runtime& runtime, Engine::UiSystem& ui, const char* dialog, const char* button) {
    Engine::SceneObject* d = runtime.FindPath(dialog);
    if (!d || !d->ActiveInHierarchy()) return false;
    Engine::SceneObject* b = runtime.FindPath(button);
    auto* rect = b && b->ActiveInHierarchy() ? b->GetComponent<Engine::UiRect>() : nullptr;
    if (!rect) return false;
    ui.QueueTap(rect->CanvasRect().Center());
    return true;
}
}  // namespace

void GoBack(Engine::Runtime& runtime, Engine::UiSystem& ui) {
    // Topmost first: item dialogs lie over the shop dialog.
    static const char* const kDialogs[][2] = {
        {"ClothDialog", "CloseClothDialog"},
        {"GlassesDialog", "CloseGlassesDialog"},
        {"HatDialog", "CloseHatDialog"},
        {"BagDialog", "CloseBagDialog"},
        {"Room1WallDialog", "CloseRoom1WallDialog"},
        {"FoodDialog", "CloseFoodDialog"},
        {"GameDialog", "CloseGameDialog"},
        {"ShopDialog", "Shop"},
    };
    for (auto& [dialog, close] : kDialogs)
        if (TapIfShown(runtime, ui, dialog, close)) return;
    // The button is passed as its own dialog, so being active is the whole condition. In scene 0 a
    // press with no dialog open does nothing.
    if (runtime.ActiveSceneIndex() != 0) TapIfShown(runtime, ui, "HomeButton", "HomeButton");
}

}  // namespace App

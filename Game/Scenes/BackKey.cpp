/*
 * Turns one press into at most one synthetic tap. The first dialog found open gets its button
 * tapped at the centre; with none open, scenes other than 0 get a tap on HomeButton. Nothing is
 * closed here directly.
 */
#include "Game/Scenes/BackKey.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UiRect.h"

namespace Game {

namespace {
// Taps `button` when `dialog` is shown; true when it did.
bool TapIfShown(Engine::Runtime& runtime, Engine::InputSystem& input, const char* dialog,
                const char* button) {
    Engine::SceneObject* d = runtime.FindPath(dialog);
    if (!d || !d->ActiveInHierarchy()) return false;
    Engine::SceneObject* b = runtime.FindPath(button);
    // A hidden button, or one without a UiRect, counts as not handled, so the caller goes on to
    // its next entry.
    auto* rect = b && b->ActiveInHierarchy() ? b->GetComponent<Engine::UiRect>() : nullptr;
    if (!rect) return false;
    input.Tap(Engine::InputSystem::kSynthetic, rect->CanvasRect().Center());
    return true;
}
}  // namespace

void GoBack(Engine::Runtime& runtime, Engine::InputSystem& input) {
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
    // Stops at the first tap: with HatDialog over ShopDialog, one press closes only the hat
    // dialog.
    for (auto& [dialog, close] : kDialogs)
        if (TapIfShown(runtime, input, dialog, close)) return;
    if (runtime.ActiveSceneIndex() != 0) TapIfShown(runtime, input, "HomeButton", "HomeButton");
}

}  // namespace Game

/*
 * Emits clicks only while interactable, and value changes only for a new value.
 */
#include "Engine/UI/Button.h"

namespace Engine {

void Button::Click() {
    if (!Interactable()) return;
    onClick.Emit();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Emit(on);
}

}  // namespace Engine

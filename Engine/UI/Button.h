#pragma once
// Button: click listeners; switched off (SetEnabled(false)) it ignores clicks
// and draws dimmed. Toggle: an on/off switch with a value-changed event.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/Listeners.h"

namespace Engine {

class Button : public Component {
public:
    Listeners<> onClick;
    // Called by the UI system when a touch ends on this button.
    void Click();
    bool Interactable() const { return IsActiveAndEnabled(); }
    bool WantsFrame() const override { return false; }
};

class Toggle : public Component {
public:
    Listeners<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void Click() {
        if (IsActiveAndEnabled()) SetIsOn(!isOn_);
    }
    bool WantsFrame() const override { return false; }

private:
    bool isOn_ = true;
};

}  // namespace Engine

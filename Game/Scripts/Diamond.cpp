/*
 * Keeps a label equal to the stored diamond balance, listening to diamondChanged from creation
 * until destruction.
 */
#include "Game/Scripts/Diamond.h"

#include <string>

#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

void Diamond::OnCreate() {
    EventBus::diamondChanged.Subscribe<&Diamond::UpdateDiamond>(*this);
}

void Diamond::OnStart() {
    text = GetComponent<Engine::Text>();
    UpdateDiamond();
}

void Diamond::OnDestroyed() {
    EventBus::diamondChanged.Unsubscribe<&Diamond::UpdateDiamond>(*this);
}

// An event that arrives before OnStart finds no label and is skipped; OnStart then fills in the
// current balance itself.
void Diamond::UpdateDiamond() {
    // Plain decimal: digits only, a leading minus when negative.
    if (auto* label = text.Get()) label->SetText(std::to_string(Prefs::GetDiamond()));
}

}  // namespace Game

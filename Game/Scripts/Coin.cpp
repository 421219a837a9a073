#include "Game/Scripts/Coin.h"

#include <string>

#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

void Coin::OnCreate() {
    EventBus::coinChanged.Subscribe<&Coin::UpdateCoin>(*this);
}

void Coin::OnStart() {
    text = GetComponent<Engine::Text>();
    UpdateCoin();
}

void Coin::OnDestroyed() {
    EventBus::coinChanged.Unsubscribe<&Coin::UpdateCoin>(*this);
}

void Coin::UpdateCoin() {
    // Plain decimal: digits only, a leading minus when negative.
    if (auto* label = text.Get()) label->SetText(std::to_string(Prefs::GetCoin()));
}

}  // namespace Game

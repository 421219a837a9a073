/*
 * Adds coins through Balance on each click and announces the change.
 */
#include "Game/Scripts/Apply/ApplyCoin.h"

#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyCoin::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { AddCoin(coinCount); });
}

void ApplyCoin::AddCoin(int count) {
    Balance::AddCoins(count);
    // Raised after the write, so listeners read the new balance.
    EventBus::coinChanged.Raise();
}

}  // namespace Game

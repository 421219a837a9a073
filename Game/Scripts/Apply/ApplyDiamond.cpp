/*
 * Adds diamonds through Balance on each click, then tells the bus.
 */
#include "Game/Scripts/Apply/ApplyDiamond.h"

#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void ApplyDiamond::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { AddDiamond(diamondCount); });
}

void ApplyDiamond::AddDiamond(int count) {
    Balance::AddDiamonds(count);
    // Must follow the write: a listener reading the balance earlier would get the old sum.
    EventBus::diamondChanged.Raise();
}

}  // namespace Game

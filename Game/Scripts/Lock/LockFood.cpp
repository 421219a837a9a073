/*
 * Shows or hides its own object by comparing the balance with the price, at start and on each
 * balance event. At price 10, a balance of 9 shows the lock and 10 hides it.
 */
#include "Game/Scripts/Lock/LockFood.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

// Both events are subscribed whatever the currency, so each handler checks the flags itself. The
// subscriptions last until destruction, not deactivation, so a hidden lock can show itself again.
void LockFood::OnCreate() {
    EventBus::coinChanged.Subscribe<&LockFood::UpdateLockCoin>(*this);
    EventBus::diamondChanged.Subscribe<&LockFood::UpdateLockDiamond>(*this);
}

void LockFood::OnStart() {
    if (isCoin) {
        UpdateLockCoin();
    } else if (isDiamond) {
        UpdateLockDiamond();
    }
}

void LockFood::OnDestroyed() {
    EventBus::coinChanged.Unsubscribe<&LockFood::UpdateLockCoin>(*this);
    EventBus::diamondChanged.Unsubscribe<&LockFood::UpdateLockDiamond>(*this);
}

void LockFood::UpdateLockCoin() {
    if (!isCoin) return;
    Owner().SetActive(Prefs::GetCoin() < price);
}

void LockFood::UpdateLockDiamond() {
    // Coins take precedence, as in the purchase itself.
    if (!isDiamond || isCoin) return;
    Owner().SetActive(Prefs::GetDiamond() < price);
}

}  // namespace Game

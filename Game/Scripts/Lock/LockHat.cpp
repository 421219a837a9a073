#include "Game/Scripts/Lock/LockHat.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

namespace {
constexpr int kMaxId = 5;
}

void LockHat::OnActivate() {
    UpdateLock();
}

void LockHat::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { LockClick(); });
}

void LockHat::UpdateLock() {
    Owner().SetActive(!Prefs::GetHatAvailability(hatId));
}

void LockHat::LockClick() {
    EventBus::playClickSound.Raise();
    // NOTE: an id the store cannot record ownership for is never sold, so no
    // money is taken for an item that would lock again at the next showing.
    if (hatId < 1 || hatId > kMaxId) return;
    Event<>* changed = nullptr;
    // The price and the ownership are saved together: a kill cannot take one without the other.
    Prefs::Together([&] {
        if (isCoin && Prefs::GetCoin() >= price) {
            Balance::SpendCoins(price);
            changed = &EventBus::coinChanged;
        } else if (isDiamond && Prefs::GetDiamond() >= price) {
            Balance::SpendDiamonds(price);
            changed = &EventBus::diamondChanged;
        } else {
            return;
        }
        Prefs::SetHatAvailability(hatId, true);
    });
    if (!changed) return;
    changed->Raise();
    Owner().SetActive(false);
}

}  // namespace Game

#include "Game/Scripts/Lock/LockCloth.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

namespace {
constexpr int kMaxId = 20;
}

void LockCloth::OnActivate() {
    UpdateLock();
}

void LockCloth::OnStart() {
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { LockClick(); });
}

void LockCloth::UpdateLock() {
    Owner().SetActive(!Prefs::GetClothAvailability(clothId));
}

void LockCloth::LockClick() {
    EventBus::playClickSound.Raise();
    // NOTE: an id the store cannot record ownership for is never sold, so no
    // money is taken for an item that would lock again at the next showing.
    if (clothId < 1 || clothId > kMaxId) return;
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
        Prefs::SetClothAvailability(clothId, true);
    });
    if (!changed) return;
    changed->Raise();
    Owner().SetActive(false);
}

}  // namespace Game

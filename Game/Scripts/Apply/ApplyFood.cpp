#include "Game/Scripts/Apply/ApplyFood.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ApplyFood::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    if (auto* o = Engine::Scene::FindWithTag("Table")) table = o->GetComponent<Table>();
    foodDialog = Engine::Scene::FindWithTag("FoodDialog");
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { FoodClick(); });
}

void ApplyFood::FoodClick() {
    // The price and the meal time are saved together (a kill cannot take one without the other);
    // the events inside see the new balance.
    Prefs::Together([&] {
        if (isCoin) {
            Balance::SpendCoins(price);
            EventBus::coinChanged.Raise();
        } else if (isDiamond) {
            Balance::SpendDiamonds(price);
            EventBus::diamondChanged.Raise();
        }
        if (auto* dialog = foodDialog.Get()) dialog->SetActive(false);
        if (auto* d = duck.Get()) {
            d->blockHit = false;
            d->PlayFoodAnimation(true);
        }
        if (auto* t = table.Get()) t->PlayTableAnimation(true, foodId);
        EventBus::playFoodSound.Raise();
        Prefs::SetLastFoodTime(Timestamp::Now());
    });
}

}  // namespace Game

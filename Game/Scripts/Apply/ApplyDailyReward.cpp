#include "Game/Scripts/Apply/ApplyDailyReward.h"

#include <string>

#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ApplyDailyReward::OnStart() {
    if (auto* b = GetComponent<Engine::Button>()) b->onClick.Add(*this, [this] { Apply(); });
}

void ApplyDailyReward::Apply() {
    const int day = Timestamp::DayNumber();
    // Always exactly one diamond, however many days have passed.
    // The diamond and the day are saved together, so a kill cannot pay the day twice.
    Prefs::Together([&] {
        Balance::AddDiamonds(1);
        EventBus::diamondChanged.Raise();
        Prefs::SetLastDayDailyReward(day);
    });
    Engine::Log::Info("Вы получили награду за день " + std::to_string(day) + ". Данные сохранены!");
    if (auto* dialog = dailyRewardDialog.Get()) dialog->SetActive(false);
}

}  // namespace Game

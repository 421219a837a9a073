#include "Game/Scripts/Main/PresentController.h"

#include <string>

#include "Engine/Log/Log.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void PresentController::OnStart() {
    const int day = Timestamp::DayNumber();
    const int last = Prefs::GetLastDayDailyReward();
    // Checked only at load: a day boundary passed while the scene stays open waits for the next load.
    if (last < day)
        if (auto* p = present.Get()) p->SetActive(true);
    Engine::Log::Info("Последний день, в который получена награда " + std::to_string(last));
    Engine::Log::Info("Текущий день " + std::to_string(day));
}

}  // namespace Game

/*
 * Each frame turns the seconds since the stored food time into a bar fill.
 */
#include "Game/Scripts/Progress/ProgressFood.h"

#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game {

void ProgressFood::OnStart() {
    progress = GetComponent<Engine::Image>();
}

void ProgressFood::OnFrame() {
    // Fetched before the UTC copy because this call may write both keys.
    const std::string& text = Prefs::GetLastFoodTime();
    const double elapsed = Timestamp::SecondsSinceOrZero(text, Prefs::GetLastFoodTimeUtc());
    if (elapsed > 10800.0) {
        value = MAX_VALUE;
    } else {
        // For example, 5400 seconds gives a value of 50 and a fill of 0.5.
        value = static_cast<float>(elapsed) * MAX_VALUE / 10800.0f;
    }
    if (auto* image = progress.Get()) image->SetFillAmount(value / MAX_VALUE);
}

}  // namespace Game

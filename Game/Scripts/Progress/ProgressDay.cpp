/*
 * Each frame turns the age since the first launch into a bar fill and a number.
 */
#include "Game/Scripts/Progress/ProgressDay.h"

#include <string>

#include "Game/Scripts/Timestamp.h"

namespace Game {

void ProgressDay::OnStart() {
    progress = GetComponent<Engine::Image>();
}

void ProgressDay::OnFrame() {
    const double days = Timestamp::DaysSinceFirstLaunch();
    // Only the bar stops at thirty days: at 15 days it fills to 0.5, at 45 it stays at 1 while the
    // text shows 45.
    if (days > 30.0) {
        value = MAX_VALUE;
    } else {
        value = static_cast<float>(days) * MAX_VALUE / 30.0f;
    }
    if (auto* image = progress.Get()) image->SetFillAmount(value / MAX_VALUE);
    if (auto* text = dayText.Get()) text->SetText(std::to_string(Timestamp::RoundHalfEven(days)));
}

}  // namespace Game

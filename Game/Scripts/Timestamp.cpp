#include "Game/Scripts/Timestamp.h"

#include <cmath>
#include <limits>

#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

using Engine::Clock;
using Engine::RegionalSettings;

std::string Timestamp::Now() {
    return RegionalSettings::Format(Clock::UtcNow());
}

std::string Timestamp::HoursAgo(int hours) {
    return RegionalSettings::Format(Clock::UtcNow() - std::chrono::hours(hours));
}

std::optional<double> Timestamp::SecondsSince(const std::string& text) {
    const std::optional<Engine::UtcTime> then = RegionalSettings::Parse(text);
    if (!then) {
        static std::string lastReported;
        if (lastReported != text) {
            lastReported = text;
            Engine::Log::Error("TIME: cannot read the stored time \"" + text + "\"; counting it as now");
        }
        return std::nullopt;
    }
    const auto delta = Clock::UtcNow() - *then;
    return std::chrono::duration<double>(delta).count();
}

double Timestamp::SecondsSinceOrZero(const std::string& text) {
    return SecondsSince(text).value_or(0.0);
}

double Timestamp::DaysSinceFirstLaunch() {
    return SecondsSinceOrZero(Prefs::GetFirstLaunchTime()) / 86400.0;
}

int Timestamp::RoundHalfEven(double days) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(days);
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(r < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int Timestamp::DayNumber() {
    return RoundHalfEven(DaysSinceFirstLaunch());
}

}  // namespace Game

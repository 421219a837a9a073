#pragma once
// Timestamps: texts holding a UTC time in the regional general date-and-time
// pattern, and the elapsed times the bars, the growth and the present read.
//
// Beside each regional text the store keeps an ISO 8601 UTC copy (Prefs
// writes both in one transaction). A reader takes the copy when it is well
// formed and agrees with the regional text (the same numbers: year, month,
// day, hour or its 12-hour form, minute, second), else the regional text:
// so a change of the regional settings between runs cannot swap day and
// month, and old saves without copies keep working.
//
// NOTE: a time that cannot be read (the regional settings changed, or the
// value was edited, or it is empty) counts as "now": the need bars show empty
// and the pet is on day 0. So does a regional text that parses only through a
// fallback pattern (the C locale, ISO 8601) and lands in the future or before
// 1970. A readable time later than now counts as now as well (the device clock
// was set back), so no bar, day or size goes below its start. The texts are
// left untouched, so nothing is lost; each distinct text is logged once for
// the life of the process. Results are kept per distinct text, so a bar that
// re-reads its timestamp every frame parses it once.

#include <optional>
#include <string>

#include "Engine/Clock/Clock.h"

namespace Game {

class Timestamp {
public:
    static std::string Now();
    static std::string HoursAgo(int hours);
    // The ISO 8601 copy to store beside `text`: exact for a text made by Now or
    // HoursAgo, else `text` read with the regional settings; nullopt if unreadable.
    static std::optional<std::string> UtcCopyOf(const std::string& text);
    // The time a stored text and its copy (may be empty) stand for; nullopt if unreadable.
    static std::optional<Engine::UtcTime> Read(const std::string& text, const std::string& copy);
    // Seconds from the stored time to now, never below 0 (see the NOTE above).
    static double SecondsSinceOrZero(const std::string& text, const std::string& copy);
    // Days since the first launch, with fractions, never below 0 (creates the first-launch time if missing).
    static double DaysSinceFirstLaunch();
    // Whole days since the first launch: nearest integer, an exact half to the even neighbour.
    static int DayNumber();
    static int RoundHalfEven(double days);
    // Tests: forgets the cached results and the texts already logged.
    static void ResetCaches();
};

}  // namespace Game

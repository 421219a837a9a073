#pragma once
// Timestamps: texts holding a UTC time in the regional general date-and-time
// pattern, and the elapsed times the bars, the growth and the present read.
//
// NOTE: a stored text that parses nowhere (the regional settings changed, or
// the value was edited) counts as "now": the need bars show empty and the pet
// is on day 0. The text itself is left untouched, so nothing is lost, and an
// error is logged once per distinct text.

#include <optional>
#include <string>

namespace Game {

class Timestamp {
public:
    static std::string Now();
    static std::string HoursAgo(int hours);
    // Seconds from the stored time to now (negative when it lies ahead); nullopt if unparseable.
    static std::optional<double> SecondsSince(const std::string& text);
    // As SecondsSince, but an unparseable text gives 0.
    static double SecondsSinceOrZero(const std::string& text);
    // Days since the first launch, with fractions (creates the first-launch time if missing).
    static double DaysSinceFirstLaunch();
    // Whole days since the first launch: nearest integer, an exact half to the even neighbour.
    static int DayNumber();
    static int RoundHalfEven(double days);
};

}  // namespace Game

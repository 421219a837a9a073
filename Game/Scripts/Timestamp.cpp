/*
 * Converts between stored time texts and exact times, and measures how long ago a stored time was.
 * Now and HoursAgo remember the time behind each text they make, so UtcCopyOf can give its copy
 * without parsing. Read chooses between a text and its UTC copy and caches the outcome;
 * SecondsSinceOrZero, DaysSinceFirstLaunch and DayNumber build on it in turn. The caches are
 * shared by all these calls, and their entries match only under the regional settings generation
 * they were made in.
 */
#include "Game/Scripts/Timestamp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

using Engine::Clock;
using Engine::RegionalSettings;
using Engine::UtcTime;

namespace {

using namespace std::chrono;

// Results per distinct (text, copy) under the current regional settings.
constexpr size_t kCachedReads = 32;
// Texts made by Now/HoursAgo, with the exact time they stand for.
constexpr size_t kRememberedTexts = 16;
// Distinct texts logged at most (a bound on memory, far above any real run).
constexpr size_t kLoggedTexts = 4096;

// An empty time records a failed read, so failures are cached as well.
struct CachedRead {
    unsigned generation = 0;
    std::string text, copy;
    std::optional<UtcTime> time;
};

struct Caches {
    std::vector<CachedRead> reads;
    size_t nextRead = 0;
    std::vector<CachedRead> made;  // copy unused
    size_t nextMade = 0;
    std::set<std::string> loggedUnreadable, loggedFuture;
};

Caches& State() {
    static Caches caches;
    return caches;
}

// Fills the list up to the limit, then overwrites the oldest entry in a circle: with a limit of
// 32, the 33rd entry replaces index 0 and the 34th index 1.
void Put(std::vector<CachedRead>& entries, size_t& next, size_t limit, CachedRead entry) {
    if (entries.size() < limit) {
        entries.push_back(std::move(entry));
        return;
    }
    entries[next] = std::move(entry);
    next = (next + 1) % limit;
}

void LogOnce(std::set<std::string>& logged, const std::string& text, const char* before, const char* after) {
    // A text already in the set is not logged again, and once the set is full new texts are not
    // logged either.
    if (logged.size() >= kLoggedTexts || !logged.insert(text).second) return;
    Engine::Log::Error(std::string("TIME: ") + before + " \"" + text.substr(0, 64) + "\"" + after);
}

// Whether `text` shows the same numbers as `time`: year, month, day, minute,
// second, and the hour in 24- or 12-hour form, in any order and any pattern.
bool Agrees(const std::string& text, UtcTime time) {
    std::vector<long> numbers;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long n = 0;
        size_t digits = 0;
        // Only nine digits are accumulated, so n fits even a 32-bit long; a longer run is still
        // counted and rejected below.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            if (digits < 9) n = n * 10 + (text[i] - '0');
        if (digits > 9 || numbers.size() >= 6) return false;
        numbers.push_back(n);
    }
    if (numbers.size() != 6) return false;
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(time) - day};
    const long expected[] = {static_cast<int>(ymd.year()),
                             static_cast<long>(static_cast<unsigned>(ymd.month())),
                             static_cast<long>(static_cast<unsigned>(ymd.day())), hms.minutes().count(),
                             static_cast<long>(hms.seconds().count())};
    // Each match is removed so that one number cannot stand for two fields. From "05.03.2024
    // 14:07:09" this takes 2024, 3, 5, 7 and 9, leaving 14 to be compared as the hour.
    for (const long value : expected) {
        auto it = std::find(numbers.begin(), numbers.end(), value);
        if (it == numbers.end()) return false;
        numbers.erase(it);
    }
    const long hour = hms.hours().count();
    // Hours 0 and 12 both show as 12 on a 12-hour clock, and 14 shows as 2.
    const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return numbers[0] == hour || numbers[0] == hour12;
}

// The copy is used only if it agrees with the text, so a stale copy cannot override a text changed
// on its own. Next comes the regional pattern, and last the looser parse, whose result must lie
// between the 1970 epoch and now.
std::optional<UtcTime> ReadUncached(const std::string& text, const std::string& copy) {
    if (!copy.empty())
        if (auto time = RegionalSettings::ParseIso8601Utc(copy); time && Agrees(text, *time)) return time;
    if (auto time = RegionalSettings::ParseRegional(text)) return time;
    const auto time = RegionalSettings::Parse(text);
    // A fallback pattern may read day-first as month-first: only a plausible result counts.
    if (time && (*time > Clock::UtcNow() || *time < UtcTime{})) return std::nullopt;
    return time;
}

std::string Remember(UtcTime time) {
    std::string text = RegionalSettings::Format(time);
    Caches& caches = State();
    // The time is cut to whole seconds before it is remembered, and UtcCopyOf formats that value.
    Put(caches.made, caches.nextMade, kRememberedTexts,
        CachedRead{RegionalSettings::Generation(), text, std::string(), floor<seconds>(time)});
    return text;
}

}  // namespace

std::string Timestamp::Now() {
    return Remember(Clock::UtcNow());
}

std::string Timestamp::HoursAgo(int hours) {
    return Remember(Clock::UtcNow() - std::chrono::hours(hours));
}

std::optional<std::string> Timestamp::UtcCopyOf(const std::string& text) {
    const unsigned generation = RegionalSettings::Generation();
    // Remembered texts come first because their time is known exactly; Remember always sets it, so
    // the dereference is valid.
    for (const auto& made : State().made)
        if (made.generation == generation && made.text == text)
            return RegionalSettings::FormatIso8601(*made.time);
    // The looser Parse is not tried here, so a guessed reading is never stored as the copy.
    if (auto time = RegionalSettings::ParseRegional(text)) return RegionalSettings::FormatIso8601(*time);
    return std::nullopt;
}

std::optional<UtcTime> Timestamp::Read(const std::string& text, const std::string& copy) {
    Caches& caches = State();
    const unsigned generation = RegionalSettings::Generation();
    // The progress bars ask every frame with the same strings, so repeated reads normally end here
    // without parsing.
    for (const auto& read : caches.reads)
        if (read.generation == generation && read.text == text && read.copy == copy) return read.time;
    const auto time = ReadUncached(text, copy);
    Put(caches.reads, caches.nextRead, kCachedReads, CachedRead{generation, text, copy, time});
    if (!time) LogOnce(caches.loggedUnreadable, text, "cannot read the stored time", "; counting it as now");
    return time;
}

// The result is never negative: an unreadable time or one in the future, as after the clock is set
// back, counts as zero elapsed seconds.
double Timestamp::SecondsSinceOrZero(const std::string& text, const std::string& copy) {
    const auto then = Read(text, copy);
    if (!then) return 0.0;
    const double seconds = std::chrono::duration<double>(Clock::UtcNow() - *then).count();
    if (seconds >= 0.0) return seconds;
    LogOnce(State().loggedFuture, text, "the stored time", " is later than now; counting it as now");
    return 0.0;
}

double Timestamp::DaysSinceFirstLaunch() {
    // Must come before the copy is read, since on a new save this call writes both.
    const std::string& text = Prefs::GetFirstLaunchTime();
    return SecondsSinceOrZero(text, Prefs::GetFirstLaunchTimeUtc()) / 86400.0;
}

int Timestamp::RoundHalfEven(double days) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double r = std::nearbyint(days);
    // Written as a negated comparison so that NaN also lands here; converting NaN or an
    // out-of-range value to int would be undefined.
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(r < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// Counts rounded elapsed days, not calendar dates: exactly 12 hours (0.5) is still day 0, anything
// just beyond is day 1, and 36 hours (1.5) is day 2.
int Timestamp::DayNumber() {
    return RoundHalfEven(DaysSinceFirstLaunch());
}

// Also forgets which texts were logged, so they can be reported again, and the remembered texts,
// which UtcCopyOf must then parse.
void Timestamp::ResetCaches() {
    State() = Caches{};
}

}  // namespace Game

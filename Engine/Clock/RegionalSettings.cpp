/*
 * Converts between UTC times and text, in the date and time patterns of one process-wide locale or
 * in ISO 8601. Choosing a locale rebuilds a writing pattern and a list of parsing patterns, which
 * formatting and parsing then share under one mutex; without a choice, first use sets up the C
 * locale. Regional parsing tries the patterns in order and accepts a text only if nothing but
 * whitespace is left. General parsing falls back from the current locale to the C patterns and
 * then to ISO 8601. The field checks at the end are common to regional and ISO parsing, and no
 * time zone but an explicit ISO offset is applied.
 */
#include "Engine/Clock/RegionalSettings.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Engine/Clock/LocaleInfo.h"
#include "Engine/Clock/Strptime.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

using namespace std::chrono;

// Longer texts are never a date and time; they are refused before parsing.
constexpr size_t kMaxTextLength = 256;

// In the C locale, with the date "%m/%d/%y", `write` is "%m/%d/%Y %H:%M:%S" and `parse` holds the
// two-digit form and then that one. A locale that already writes %Y has a single entry in `parse`.
struct Formats {
    std::string write;               // "<date> <time>" with a four-digit year
    std::vector<std::string> parse;  // tried in order
};

// The mutex guards everything but `generation`, which is atomic so that it can be read without the
// lock.
struct LocaleState {
    std::mutex mutex;
    std::string name = "C";
    locale_t locale = nullptr;  // nullptr: the C locale
    Formats formats;
    bool ready = false;
    std::atomic<unsigned> generation{0};
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

// Created once and kept for the life of the process. It is never stored in LocaleState::locale, so
// SetLocale cannot free it.
locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// A fixed ASCII set, so that trimming does not change with the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// NOTE: several locales (C, en_GB) write two-digit years, which cannot carry
// 1970..2099 through a round trip; the date is written with %Y instead.
std::string FourDigitYear(const std::string& format) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        // Conversions are taken as pairs, so in "%%y" the "%%" is copied whole and the y stays a
        // literal. A lone % at the end is copied as it is.
        const char next = format[i + 1];
        if (next == 'y') {
            out += "%Y";
        } else if (next == 'D') {
            // %D stands for %m/%d/%y and hides a two-digit year, so it has to be spelled out.
            out += "%m/%d/%Y";
        } else {
            out += '%';
            out += next;
        }
        ++i;
    }
    return out;
}

std::string LangInfo(nl_item item, locale_t locale, const std::string& name, const char* fallback) {
    const std::string text = LocaleInfo::Format(item, locale, name);
    return text.empty() ? std::string(fallback) : text;
}

Formats MakeFormats(locale_t locale, const std::string& name = "C") {
    const std::string date = LangInfo(D_FMT, locale, name, "%m/%d/%y");
    const std::string time = LangInfo(T_FMT, locale, name, "%H:%M:%S");
    const std::string date4 = FourDigitYear(date);
    Formats formats;
    formats.write = date4 + " " + time;
    // The two-digit form goes first: it cannot take a four-digit year (the
    // digits left over break the time that follows), while %Y would take
    // "26" as the year 26.
    if (date4 != date) formats.parse.push_back(date + " " + time);
    formats.parse.push_back(formats.write);
    return formats;
}

// The caller must hold state.mutex. Only the C formats are needed here, because SetLocale sets
// `ready` itself whenever it installs a locale.
void EnsureReady(LocaleState& state) {
    if (state.ready) return;
    state.formats = MakeFormats(CLocale());
    state.ready = true;
}

std::optional<UtcTime> FromFields(int year, int month, int day, int hour, int minute, int second) {
    // Checked as plain ints first, because the chrono types below take unsigned values and hold
    // only a small range reliably.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days the month does not have: 30 February passes the range check above but fails
    // here.
    if (!ymd.ok()) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return UtcTime{sys_days{ymd}} + hours{hour} + minutes{minute} + seconds{second};
}

std::optional<UtcTime> TryParse(const std::string& text, const std::string& format, locale_t locale) {
    if (!locale) return std::nullopt;
    // Zeroed so that a field the format does not set has a known value; a day left at 0 is then
    // refused by FromFields.
    struct tm fields {};
    const char* rest = Strptime(text.c_str(), format.c_str(), &fields, locale);
    if (!rest) return std::nullopt;
    for (; *rest; ++rest)
        if (!IsSpace(*rest)) return std::nullopt;
    // Limits the year to 0..9999, and does so before 1900 is added so that the sum cannot
    // overflow.
    if (fields.tm_year < -1900 || fields.tm_year > 9999 - 1900) return std::nullopt;
    return FromFields(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                      fields.tm_sec);
}

// Month and day count from 1, `weekday` from 0 for Sunday and `yearDay` from 0 for 1 January; the
// last two match struct tm as they are.
struct Civil {
    int year;
    unsigned month, day;
    int hour, minute, second;
    int weekday, yearDay;
};

Civil ToCivil(UtcTime time) {
    // floor rounds towards the past, so times before 1970 land on the right day: one microsecond
    // before the epoch gives 1969-12-31 23:59:59, where truncation would give 1970-01-01.
    const auto wholeSeconds = floor<seconds>(time);
    const auto day = floor<days>(wholeSeconds);
    const year_month_day ymd{day};
    const hh_mm_ss hms{wholeSeconds - day};
    Civil civil{};
    civil.year = static_cast<int>(ymd.year());
    civil.month = static_cast<unsigned>(ymd.month());
    civil.day = static_cast<unsigned>(ymd.day());
    civil.hour = static_cast<int>(hms.hours().count());
    civil.minute = static_cast<int>(hms.minutes().count());
    civil.second = static_cast<int>(hms.seconds().count());
    civil.weekday = static_cast<int>(weekday{day}.c_encoding());
    civil.yearDay = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count());
    return civil;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    // On any failure `pos` and `out` keep their old values. The count is exact, so a month written
    // "1-" is refused.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// The first variable that is set and not empty decides, in the POSIX order of precedence. If its
// locale is not installed, the later ones are not tried and the C locale is used.
void RegionalSettings::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            SetLocale(value);
            return;
        }
    }
    SetLocale("C");
}

// Returns false when the locale cannot be had, but the call still takes effect: the state moves to
// the C locale and the generation goes up.
bool RegionalSettings::SetLocale(std::string_view name) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    locale_t locale = nullptr;
    bool ok = true;
    // An empty name is caught here because newlocale would take "" to mean the environment's
    // locale.
    const bool isC = name.empty() || name == "C" || name == "POSIX";
    if (!isC) {
        // An embedded NUL would cut the name short in c_str() and could load a different locale
        // than the one asked for.
        if (name.size() < 128 && name.find('\0') == std::string_view::npos)
            locale = newlocale(LC_ALL_MASK, std::string(name).c_str(), static_cast<locale_t>(nullptr));
        if (locale && !LocaleInfo::Known(std::string(name))) {
            freelocale(locale);
            locale = nullptr;
        }
        if (!locale) {
            ok = false;
            Log::Error("CLOCK: locale " + std::string(name.substr(0, 128)) +
                       " is not installed; using the C locale");
        }
    }
    // Freed under the lock, since Format and the parsers use this handle while they hold the same
    // mutex.
    if (state.locale) freelocale(state.locale);
    state.locale = locale;
    state.name = locale ? std::string(name) : std::string("C");
    state.formats = locale ? MakeFormats(locale, state.name) : MakeFormats(CLocale());
    state.ready = true;
    ++state.generation;
    return ok;
}

const std::string& RegionalSettings::LocaleName() {
    return State().name;
}

std::string RegionalSettings::Format(UtcTime time) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    EnsureReady(state);
    locale_t locale = state.locale ? state.locale : CLocale();
    const Civil civil = ToCivil(time);
    struct tm fields {};
    fields.tm_year = civil.year - 1900;
    fields.tm_mon = static_cast<int>(civil.month) - 1;
    fields.tm_mday = static_cast<int>(civil.day);
    fields.tm_hour = civil.hour;
    fields.tm_min = civil.minute;
    fields.tm_sec = civil.second;
    // strftime does not work these two out from the date, so a pattern with a weekday name or day
    // of the year needs them filled in.
    fields.tm_wday = civil.weekday;
    fields.tm_yday = civil.yearDay;
    char buffer[256];
    const size_t length =
        locale ? strftime_l(buffer, sizeof buffer, state.formats.write.c_str(), &fields, locale) : 0;
    // Zero means the text did not fit, came out empty or there was no locale. FormatIso8601 takes
    // no lock, so it can be called while the mutex is held.
    if (length == 0) return FormatIso8601(time);
    return std::string(buffer, length);
}

static std::atomic<uint64_t>& Parses() {
    static std::atomic<uint64_t> count{0};
    return count;
}

// Counts calls to ParseRegional, failed ones and those made through Parse included; texts that
// Parse refuses beforehand and direct ISO parses are not counted.
uint64_t RegionalSettings::ParseCount() {
    return Parses().load();
}

unsigned RegionalSettings::Generation() {
    return State().generation.load();
}

std::optional<UtcTime> RegionalSettings::ParseRegional(std::string_view text) {
    ++Parses();
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Strptime gets a C string, so a NUL would hide whatever follows it from the check for
    // leftover text.
    if (text.size() > kMaxTextLength || text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string copy(text);
    auto& state = State();
    std::lock_guard lock(state.mutex);
    EnsureReady(state);
    locale_t locale = state.locale ? state.locale : CLocale();
    for (const auto& format : state.formats.parse)
        if (auto time = TryParse(copy, format, locale)) return time;
    return std::nullopt;
}

std::optional<UtcTime> RegionalSettings::ParseIso8601Utc(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SSZ": 20 characters, digits where FormatIso8601 puts them.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // The test above fixes only the length and separators; the digits and field ranges are checked
    // here.
    return ParseIso8601(text);
}

std::optional<UtcTime> RegionalSettings::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.size() > kMaxTextLength || text.find('\0') != std::string_view::npos) return std::nullopt;
    // The current locale wins when a text fits several patterns: "03/04/2026 10:00:00" is 3 April
    // under a day-first pattern with slashes, though the C pattern would read 4 March.
    // ParseRegional locks the mutex itself, so it must be called before the lock below is taken.
    if (auto time = ParseRegional(text)) return time;
    const std::string copy(text);
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Without a locale of its own the state already uses the C patterns, and ParseRegional has
        // just tried them.
        if (state.locale) {
            static const Formats cFormats = MakeFormats(CLocale());
            for (const auto& format : cFormats.parse)
                if (auto time = TryParse(copy, format, CLocale())) return time;
        }
    }
    return ParseIso8601(text);
}

std::optional<UtcTime> RegionalSettings::ParseIso8601(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.size() > 64) return std::nullopt;

    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute))
        return std::nullopt;
    microseconds fraction{0};
    // Seconds are optional and default to 0; a fraction is accepted only after them.
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, second)) return std::nullopt;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            const size_t start = pos;
            int64_t micros = 0;
            // Digits past the sixth are consumed but dropped, cutting the value to microseconds.
            for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
                if (pos - start < 6) micros = micros * 10 + (text[pos] - '0');
            if (pos == start) return std::nullopt;
            // Scales short fractions up: ".5" gives 5, multiplied by ten five times to 500000
            // microseconds.
            for (size_t n = pos - start; n < 6; ++n) micros *= 10;
            fraction = microseconds{micros};
        }
    }
    minutes offset{0};
    // A text that ends without a zone is taken as UTC.
    if (pos < text.size()) {
        const char zone = text[pos++];
        if (zone == 'Z' || zone == 'z') {
            // UTC
        } else if (zone == '+' || zone == '-') {
            int offsetHours = 0, offsetMinutes = 0;
            if (!ReadDigits(text, pos, 2, offsetHours)) return std::nullopt;
            // Accepts "+02", "+0200" and "+02:00"; a colon with no minutes after it is refused.
            if (pos < text.size()) {
                if (text[pos] == ':') ++pos;
                if (!ReadDigits(text, pos, 2, offsetMinutes)) return std::nullopt;
            }
            if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
            offset = minutes{offsetHours * 60 + offsetMinutes};
            if (zone == '-') offset = -offset;
        } else {
            return std::nullopt;
        }
        if (pos != text.size()) return std::nullopt;
    }
    auto local = FromFields(year, month, day, hour, minute, second);
    if (!local) return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted: 10:00+02:00 becomes
    // 08:00 UTC. This may carry the result into another day or year.
    return *local + fraction - offset;
}

// Fractions of a second are dropped, so a time with microseconds does not survive a round trip
// exactly.
std::string RegionalSettings::FormatIso8601(UtcTime time) {
    const Civil civil = ToCivil(time);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", civil.year, civil.month, civil.day,
                  civil.hour, civil.minute, civil.second);
    return buffer;
}

}  // namespace Engine

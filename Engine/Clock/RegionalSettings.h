#pragma once
// RegionalSettings: the regional general date-and-time text of a UTC time:
// the locale's date, one space, the locale's time; whole seconds; no zone.
// The locale comes from LC_ALL / LC_TIME / LANG, or is set (--locale).
// Parse reads the same text back; when that fails it tries the C locale and
// then ISO 8601. Unparseable text gives nullopt, never a crash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Clock/Clock.h"

namespace Engine {

class RegionalSettings {
public:
    // Takes the locale from the environment (LC_ALL, then LC_TIME, then LANG).
    static void FromEnvironment();
    // Returns false (and falls back to the C locale, logging why) when the
    // locale is not installed.
    static bool SetLocale(std::string_view name);
    static const std::string& LocaleName();

    static std::string Format(UtcTime time);
    static std::optional<UtcTime> Parse(std::string_view text);
    // Only the current locale's own patterns (no C or ISO 8601 fallback).
    static std::optional<UtcTime> ParseRegional(std::string_view text);
    // Changes with every SetLocale, so that results cached per text can be dropped.
    static unsigned Generation();
    // How many texts Parse and ParseRegional were asked to read so far (tests, benchmarks).
    static uint64_t ParseCount();
    // "2026-12-23T10:00:00Z", "2026-12-23T10:00:00", "2026-12-23 10:00:00",
    // optional fractions and a zone offset ("+01:00"); the result is UTC.
    static std::optional<UtcTime> ParseIso8601(std::string_view text);
    static std::string FormatIso8601(UtcTime time);
    // Exactly FormatIso8601's form, "2026-12-23T10:00:00Z", and nothing else.
    static std::optional<UtcTime> ParseIso8601Utc(std::string_view text);
};

}  // namespace Engine

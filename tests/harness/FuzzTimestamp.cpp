// libFuzzer target (built only with clang): stored timestamp texts and their
// UTC copies, read under every installed regional setting. Nothing may crash,
// and a time the game writes (1970..9999) must read back exactly from its
// regional text and copy in every locale.
//
// Input: the regional text, optionally a newline and the copy.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Game/Scripts/Timestamp.h"

namespace {
const char* const kLocales[] = {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetEcho(false), true);
    (void)quiet;
    Engine::Log::Clear();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string text = input.substr(0, newline);
    const std::string copy = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    Engine::Clock::Set(*Engine::RegionalSettings::ParseIso8601("2026-12-23T10:00:00Z"));
    for (const char* locale : kLocales) {
        Engine::RegionalSettings::SetLocale(locale);
        Game::Timestamp::ResetCaches();
        (void)Engine::RegionalSettings::Parse(text);
        (void)Engine::RegionalSettings::ParseIso8601(copy);
        (void)Game::Timestamp::SecondsSinceOrZero(text, copy);
        const auto time = Engine::RegionalSettings::Parse(text);
        if (!time || *time < Engine::UtcTime{} ||
            *time > *Engine::RegionalSettings::ParseIso8601("9999-12-31T23:59:59Z"))
            continue;
        const auto whole = std::chrono::floor<std::chrono::seconds>(*time);
        const std::string written = Engine::RegionalSettings::Format(whole);
        for (const char* reader : kLocales) {
            Engine::RegionalSettings::SetLocale(reader);
            if (Game::Timestamp::Read(written, Engine::RegionalSettings::FormatIso8601(whole)) != whole)
                __builtin_trap();
        }
        Engine::RegionalSettings::SetLocale(locale);
    }
    return 0;
}

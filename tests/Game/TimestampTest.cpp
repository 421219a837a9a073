// Stored times across changes of the regional settings, clocks set back and
// unreadable texts.

#include <gtest/gtest.h>

#include "Engine/Clock/RegionalSettings.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::Clock;
using Engine::RegionalSettings;
using Game::Prefs;
using Game::Timestamp;
using namespace std::chrono;

class TimestampTest : public GameFixture {
protected:
    int CountLog(const std::string& part) const {
        int n = 0;
        for (const auto& line : Engine::Log::Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }
    double FoodSeconds() {
        return Timestamp::SecondsSinceOrZero(Prefs::GetLastFoodTime(), Prefs::GetLastFoodTimeUtc());
    }
};

struct LocaleChange {
    const char* from;
    const char* to;
};

class TimestampLocaleTest : public TimestampTest, public ::testing::WithParamInterface<LocaleChange> {};

// Before: day-first and month-first texts were read as each other with no log
// line (the pet aged 207 days at once).
TEST_P(TimestampLocaleTest, AChangeOfRegionalSettingsBetweenRunsKeepsEveryTime) {
    ASSERT_TRUE(RegionalSettings::SetLocale(GetParam().from));
    Clock::Set(At("2026-05-12T10:00:00Z"));  // day 12 of month 5: readable both ways
    Prefs::GetFirstLaunchTime();
    Prefs::SetLastFoodTime(Timestamp::Now());
    const std::string written = *store.GetText("last_food_time");
    ASSERT_TRUE(RegionalSettings::SetLocale(GetParam().to));
    Clock::Advance(hours(1));
    EXPECT_DOUBLE_EQ(FoodSeconds(), 3600.0);
    EXPECT_DOUBLE_EQ(Timestamp::DaysSinceFirstLaunch(), 1.0 / 24.0);
    EXPECT_EQ(*store.GetText("last_food_time"), written) << "the regional text is kept as written";
    EXPECT_EQ(store.GetText("last_food_time_utc"), "2026-05-12T10:00:00Z");
    EXPECT_EQ(CountLog("TIME:"), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimestampLocaleTest,
                         ::testing::Values(LocaleChange{"en_GB.UTF-8", "en_US.UTF-8"},
                                           LocaleChange{"en_US.UTF-8", "en_GB.UTF-8"},
                                           LocaleChange{"de_DE.UTF-8", "en_US.UTF-8"},
                                           LocaleChange{"fr_FR.UTF-8", "C"},
                                           LocaleChange{"C", "de_DE.UTF-8"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.from) + "_to_" + info.param.to;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Before: years 0-99 did not come back in two locales (read as 20xx).
TEST_F(TimestampTest, EarlyYearsComeBackExactlyInEveryLocale) {
    for (const char* locale : {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        ASSERT_TRUE(RegionalSettings::SetLocale(locale));
        for (const char* iso : {"0001-02-03T04:05:06Z", "0026-12-23T10:00:00Z", "0099-07-30T23:59:59Z",
                                "1970-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
            SCOPED_TRACE(std::string(locale) + " " + iso);
            Clock::Set(At(iso));
            Prefs::SetLastWashTime(Timestamp::Now());
            EXPECT_EQ(Prefs::GetLastWashTimeUtc(), iso);
            EXPECT_EQ(Timestamp::Read(Prefs::GetLastWashTime(), Prefs::GetLastWashTimeUtc()), At(iso));
        }
    }
}

TEST_F(TimestampTest, ACopyThatDisagreesWithTheRegionalTextIsNotUsed) {
    Prefs::SetLastFoodTime(Timestamp::Now());
    // Another writer (an older game, a script) replaced the regional text only.
    store.SetText("last_food_time", "12/23/2026 09:00:00");
    EXPECT_DOUBLE_EQ(FoodSeconds(), 3600.0);
    // A malformed copy is not used either.
    store.SetText("last_food_time_utc", "2026-12-23T07:00:00");
    EXPECT_DOUBLE_EQ(FoodSeconds(), 3600.0);
}

TEST_F(TimestampTest, AFallbackReadingInTheFutureOrBefore1970CountsAsUnreadable) {
    ASSERT_TRUE(RegionalSettings::SetLocale("de_DE.UTF-8"));
    // C-locale texts (month first) in a day-first locale, no copy.
    for (const char* text : {"01/12/2027 10:00:00", "01/12/1969 10:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Timestamp::Read(text, ""), std::nullopt);
    }
    EXPECT_EQ(Timestamp::Read("12/01/2026 10:00:00", ""), At("2026-12-01T10:00:00Z")) << "a past one is read";
}

// Before: a time later than now gave a negative bar, day and size.
TEST_F(TimestampTest, ATimeLaterThanNowCountsAsNowAndIsLoggedOnce) {
    Prefs::SetLastFoodTime(Timestamp::Now());
    Clock::Advance(-hours(24 * 365));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(FoodSeconds(), 0.0);
    EXPECT_EQ(CountLog("is later than now; counting it as now"), 1);
    Clock::Advance(hours(24 * 365) + hours(1));
    EXPECT_DOUBLE_EQ(FoodSeconds(), 3600.0);
}

// Before: two unreadable texts in turn were logged on every read, an empty one never.
TEST_F(TimestampTest, EachUnreadableTextIsLoggedOnceEmptyIncluded) {
    for (int frame = 0; frame < 120; ++frame)
        for (const char* text : {"gestern", "31.31.2026 99:00:00", "", "gestern"})
            EXPECT_EQ(Timestamp::SecondsSinceOrZero(text, ""), 0.0);
    RegionalSettings::SetLocale("de_DE.UTF-8");  // a new reading, still no new line
    for (const char* text : {"gestern", ""}) Timestamp::SecondsSinceOrZero(text, "");
    EXPECT_EQ(CountLog("cannot read the stored time"), 3);
    EXPECT_EQ(CountLog("cannot read the stored time \"\""), 1);
}

TEST_F(TimestampTest, EachDistinctTextIsParsedOnce) {
    Prefs::SetLastFoodTime(Timestamp::Now());
    store.Delete("last_food_time_utc");
    FoodSeconds();
    const uint64_t parses = RegionalSettings::ParseCount();
    for (int i = 0; i < 100; ++i) FoodSeconds();
    EXPECT_EQ(RegionalSettings::ParseCount(), parses);
}

}  // namespace
}  // namespace GameTest

/*
 * Checks how UTC times are written and read in the date style of a locale and in ISO 8601. The
 * parameterised suite runs the same round trips and rejections under each listed locale and skips
 * those the system lacks, while the plain tests pin exact texts for particular locales. The chosen
 * locale is global state, so tests that change it set it back to "C" at the end. A further fixture
 * saves and restores the environment variables from which the locale is picked.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

using namespace std::chrono;

constexpr UtcTime At(year_month_day date, seconds timeOfDay = 0s) {
    return UtcTime{sys_days{date} + timeOfDay};
}

// The C locale exists on every system, so at least its run is not skipped.
const char* const kLocales[] = {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

class RegionalSettingsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // A skip here keeps the test body from running, but TearDown still follows.
        if (!RegionalSettings::SetLocale(GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    }
    void TearDown() override { RegionalSettings::SetLocale("C"); }
};

TEST_P(RegionalSettingsTest, RoundTripsWholeSecondsFrom1970To2099) {
    // A step that is no whole number of days or hours walks through every time of day.
    const UtcTime end = At(2100y / January / 1);
    // Each step is a week less 46 min 53 s, so the time of day slides back by that much on each
    // pass.
    for (UtcTime t = At(1970y / January / 1); t < end; t += 167h + 13min + 7s) {
        const std::string text = RegionalSettings::Format(t);
        // ASSERT ends the test at the first mismatch, where a broken format could otherwise report
        // thousands.
        ASSERT_EQ(RegionalSettings::Parse(text), t) << text;
    }
}

TEST_P(RegionalSettingsTest, RoundTripsEdgeTimes) {
    // 2068 and 2069 lie on either side of the POSIX pivot for two-digit years, where 68 means 2068
    // but 69 means 1969, so a year written with two digits would come back a century off. Noon and
    // half past midnight are the hours a 12-hour clock confuses most easily, and 29 February 2000
    // is a leap day in a century year.
    const UtcTime times[] = {
        At(1970y / January / 1),
        At(1999y / December / 31, 23h + 59min + 59s),
        At(2000y / February / 29, 12h),
        At(2024y / February / 29, 12h + 1s),
        At(2026y / December / 23, 10h),
        At(2068y / June / 30, 30min),
        At(2069y / January / 1, 11h + 59min + 59s),
        At(2099y / December / 31, 23h + 59min + 59s),
    };
    for (UtcTime t : times) {
        const std::string text = RegionalSettings::Format(t);
        EXPECT_EQ(RegionalSettings::Parse(text), t) << text;
        EXPECT_EQ(RegionalSettings::Parse(text + " \n"), t) << "trailing whitespace";
        EXPECT_EQ(RegionalSettings::Parse(text + " x"), std::nullopt) << "trailing text";
    }
}

TEST_P(RegionalSettingsTest, FormatDropsFractionsOfASecond) {
    const UtcTime t = At(2026y / December / 23, 10h);
    // The fraction is cut off, not rounded: even 0.999999 s stays in the same second.
    EXPECT_EQ(RegionalSettings::Format(t + 999999us), RegionalSettings::Format(t));
    EXPECT_EQ(RegionalSettings::Parse(RegionalSettings::Format(t + 500ms)), t);
}

TEST_P(RegionalSettingsTest, FallsBackToTheCLocaleAndIso8601) {
    const UtcTime t = At(2026y / December / 23, 15h + 4min + 5s);
    // There is no month 23, so a day-first locale cannot read this text and the month-first C form
    // has to take over.
    EXPECT_EQ(RegionalSettings::Parse("12/23/2026 15:04:05"), t);
    EXPECT_EQ(RegionalSettings::Parse("12/23/26 15:04:05"), t);
    EXPECT_EQ(RegionalSettings::Parse("2026-12-23T15:04:05Z"), t);
    // 16:04:05 at one hour ahead of UTC is 15:04:05 UTC.
    EXPECT_EQ(RegionalSettings::Parse("2026-12-23 16:04:05+01:00"), t);
}

TEST_P(RegionalSettingsTest, RejectsImpossibleAndGarbageText) {
    // The explicit length of 20 keeps the zero byte inside the string: 10 characters of date, the
    // zero and 9 more. A plain literal would end at the date. The strings of a megabyte and more
    // check that huge input is refused too, including one that starts with a valid date and time.
    const std::string texts[] = {
        "",
        "   ",
        "hello",
        "13/13/2026 10:00:00",
        "02/30/2026 10:00:00",
        "30.02.2026 10:00:00",
        "12/23/2026 25:00:00",
        "12/23/2026 10:60:00",
        "12/23/2026 10:00:61",
        "2026-02-30T10:00:00Z",
        "\xff\xfe\xfd\x80",
        std::string("12/23/2026\0 10:00:00", 20),
        std::string(1 << 20, '9'),
        std::string(1 << 20, '\xc3'),
        "12/23/2026 10:00:00" + std::string(1 << 20, 'x'),
    };
    // The message shows 40 characters at most, so a failing megabyte string does not flood the
    // log.
    for (const auto& text : texts)
        EXPECT_EQ(RegionalSettings::Parse(text), std::nullopt) << text.substr(0, 40);
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalSettingsTest, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so
                             // en_US.UTF-8 becomes en_US_UTF_8. The cast matters because isalnum
                             // is undefined for negative values of char.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

struct FormatCase {
    const char* locale;
    const char* text;
};

TEST(RegionalSettingsFormat, WritesTheLocaleDateAndTimeWithFourDigitYears) {
    const UtcTime t = At(2026y / December / 23, 15h + 4min + 5s);
    // The C locale's standard short date has a two-digit year, yet four digits are expected there
    // as well.
    const FormatCase cases[] = {
        {"C", "12/23/2026 15:04:05"},
        {"en_US.UTF-8", "12/23/2026 03:04:05 PM"},
        {"en_GB.UTF-8", "23/12/2026 15:04:05"},
        {"de_DE.UTF-8", "23.12.2026 15:04:05"},
    };
    for (const auto& c : cases) {
        // Locales that are not installed are passed over, so the number of texts compared depends
        // on the system.
        if (!RegionalSettings::SetLocale(c.locale)) continue;
        EXPECT_EQ(RegionalSettings::LocaleName(), c.locale);
        EXPECT_EQ(RegionalSettings::Format(t), c.text) << c.locale;
    }
    RegionalSettings::SetLocale("C");
}

TEST(RegionalSettingsFormat, ReadsTwelveHourClockAtMidnightAndNoon) {
    if (!RegionalSettings::SetLocale("en_US.UTF-8")) GTEST_SKIP() << "en_US.UTF-8 is not installed";
    // 12 AM is hour 0 and 12 PM is hour 12, so neither follows the rule of adding 12 for PM that
    // turns 01:00 PM into 13:00.
    EXPECT_EQ(RegionalSettings::Parse("12/23/2026 12:00:00 AM"), At(2026y / December / 23));
    EXPECT_EQ(RegionalSettings::Parse("12/23/2026 12:30:00 PM"), At(2026y / December / 23, 12h + 30min));
    EXPECT_EQ(RegionalSettings::Parse("12/23/2026 01:00:00 pm"), At(2026y / December / 23, 13h));
    RegionalSettings::SetLocale("C");
}

TEST(RegionalSettingsFormat, ReadsTwoDigitYearsOfTheLocale) {
    if (!RegionalSettings::SetLocale("en_GB.UTF-8")) GTEST_SKIP() << "en_GB.UTF-8 is not installed";
    // The two years fall on either side of the pivot: 99 is read as 1999 and 26 as 2026.
    EXPECT_EQ(RegionalSettings::Parse("23/12/99 10:00:00"), At(1999y / December / 23, 10h));
    EXPECT_EQ(RegionalSettings::Parse("23/12/26 10:00:00"), At(2026y / December / 23, 10h));
    RegionalSettings::SetLocale("C");
}

class RegionalSettingsEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        for (const char* name : kNames) {
            const char* value = getenv(name);
            // An unset variable is kept as nullopt, distinct from an empty one, so that TearDown
            // can unset it again. The text is copied because a later setenv may invalidate the
            // pointer from getenv.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i)
            Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        RegionalSettings::SetLocale("C");
    }
    // A null value removes the variable; any other replaces what is there, even when it is empty.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Listed by precedence, as POSIX orders them for time formats.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG"};
    // One entry per name in kNames, in the same order, since TearDown pairs them by index.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(RegionalSettingsEnvironment, TakesTheFirstNonEmptyVariable) {
    struct Case {
        const char* all;
        const char* time;
        const char* lang;
        const char* expected;
    };
    // An empty value counts as unset, so the second case moves on to LC_TIME. POSIX is another
    // name for the C locale and is reported as "C", even though LC_TIME names a different one.
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"},
        {"", "en_US.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"},
        {nullptr, nullptr, "en_GB.UTF-8", "en_GB.UTF-8"},
        {nullptr, nullptr, nullptr, "C"},
        {"POSIX", "en_US.UTF-8", nullptr, "C"},
    };
    for (const auto& c : cases) {
        // FromEnvironment falls back to C for a locale that is not installed, so such a case could
        // not give the expected name.
        if (!RegionalSettings::SetLocale(c.expected)) continue;
        Put("LC_ALL", c.all);
        Put("LC_TIME", c.time);
        Put("LANG", c.lang);
        RegionalSettings::FromEnvironment();
        EXPECT_EQ(RegionalSettings::LocaleName(), c.expected);
    }
}

TEST_F(RegionalSettingsEnvironment, MissingLocaleFallsBackToCWithAnError) {
    // LC_ALL outranks the other two, so their values do not matter here.
    Put("LC_ALL", "xx_XX.UTF-8");
    RegionalSettings::FromEnvironment();
    EXPECT_EQ(RegionalSettings::LocaleName(), "C");
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back().level, Log::Level::Error);
    EXPECT_NE(Log::Lines().back().text.find("CLOCK: locale xx_XX.UTF-8 is not installed"), std::string::npos);
    // The length of 7 keeps the zero byte in the name, which as a C string would read as plain
    // de_DE. The refusal leaves the C locale in force, as the next check shows.
    EXPECT_FALSE(RegionalSettings::SetLocale(std::string("de_DE\0x", 7)));
    EXPECT_EQ(RegionalSettings::Format(At(2026y / December / 23, 10h)), "12/23/2026 10:00:00");
}

struct IsoCase {
    const char* text;
    std::optional<UtcTime> expected;
};

TEST(RegionalSettingsIso8601, ParsesZonesFractionsAndSeparators) {
    const UtcTime ten = At(2026y / December / 23, 10h);
    // A time without a zone is taken as UTC, and an offset is subtracted: 04:30 at -05:30 is 10:00
    // UTC, and 23:30 on 31 December at -01:00 is 00:30 in the next year. Fractions are cut to
    // microseconds, so .123456789 gives 123456 us. Hour 24 and second 60 are refused.
    const IsoCase cases[] = {
        {"2026-12-23T10:00:00Z", ten},
        {"2026-12-23T10:00:00", ten},
        {"2026-12-23 10:00:00", ten},
        {" 2026-12-23t10:00:00z ", ten},
        {"2026-12-23T10:00Z", ten},
        {"2026-12-23T10:00:00.25Z", ten + 250ms},
        {"2026-12-23T10:00:00,123456789Z", ten + 123456us},
        {"2026-12-23T11:00:00+01:00", ten},
        {"2026-12-23T04:30:00-0530", ten},
        {"2026-12-23T12:00:00+02", ten},
        {"2026-12-31T23:30:00-01:00", At(2027y / January / 1, 30min)},
        {"2024-02-29T00:00:00Z", At(2024y / February / 29)},
        {"", std::nullopt},
        {"2026-12-23", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-12-23T24:00:00Z", std::nullopt},
        {"2026-12-23T10:00:60Z", std::nullopt},
        {"2026-12-23T10:00:00.Z", std::nullopt},
        {"2026-12-23T10:00:00+25:00", std::nullopt},
        {"2026-12-23T10:00:00+01:0", std::nullopt},
        {"2026-12-23T10:00:00Z junk", std::nullopt},
        {"2026-12-23X10:00:00Z", std::nullopt},
        {"+026-12-23T10:00:00Z", std::nullopt},
        {"\xff\xfe", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RegionalSettings::ParseIso8601(c.text), c.expected) << c.text;
    EXPECT_EQ(RegionalSettings::ParseIso8601(std::string(1 << 20, '1')), std::nullopt);
}

TEST(RegionalSettingsIso8601, FormatsWholeSecondsInUtc) {
    EXPECT_EQ(RegionalSettings::FormatIso8601(At(2026y / December / 23, 10h) + 999ms),
              "2026-12-23T10:00:00Z");
    EXPECT_EQ(RegionalSettings::FormatIso8601(At(1970y / January / 1)), "1970-01-01T00:00:00Z");
    const UtcTime t = At(2099y / December / 31, 23h + 59min + 59s);
    EXPECT_EQ(RegionalSettings::ParseIso8601(RegionalSettings::FormatIso8601(t)), t);
}

}  // namespace
}  // namespace Engine

// The five bars of the home scene at fractions between their edges, so a wrong
// cap or a wrong divisor shows (checking only empty and full would not).

#include <gtest/gtest.h>

#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Progress/ProgressDay.h"
#include "Game/Scripts/Progress/ProgressFood.h"
#include "Game/Scripts/Progress/ProgressGame.h"
#include "Game/Scripts/Progress/ProgressSleep.h"
#include "Game/Scripts/Progress/ProgressWash.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using namespace std::chrono;

class ProgressTest : public HomeFixture {};

TEST_F(ProgressTest, NeedBarsFillOverThreeHoursAndStayFull) {
    struct Case {
        seconds elapsed;
        float value;
    };
    // The expected value is 100 * elapsed / 10800 s, capped at 100: 90 min is 5400 / 10800, so 50.
    // One second before the end gives about 99.991, which is further from 100 than the tolerance
    // of 0.001, so a bar that fills too early fails here.
    const Case cases[] = {{0s, 0.0f},
                          {1h, 100.0f / 3},
                          {90min, 50.0f},
                          {2h + 30min, 250.0f / 3},
                          {3h - 1s, 100.0f * 10799 / 10800},
                          {3h, 100.0f},
                          {3h + 1s, 100.0f},
                          {4h, 100.0f},
                          {6h, 100.0f},
                          {20h, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed.count()) + " s");
        // The four times are stamped anew for each case, so the clock can keep moving forward from
        // case to case and only this case's elapsed time counts. The home is loaded after the
        // advance, so the bars start with the time already passed.
        const std::string then = Game::Timestamp::Now();
        Game::Prefs::SetLastFoodTime(then);
        Game::Prefs::SetLastGameTime(then);
        Game::Prefs::SetLastSleepTime(then);
        Game::Prefs::SetLastWashTime(then);
        Engine::Clock::Advance(c.elapsed);
        LoadHome();
        EXPECT_NEAR(Get<Game::ProgressFood>("ProgressFood").value, c.value, 1e-3f);
        EXPECT_NEAR(Get<Game::ProgressGame>("ProgressGame").value, c.value, 1e-3f);
        EXPECT_NEAR(Get<Game::ProgressSleep>("ProgressSleep").value, c.value, 1e-3f);
        EXPECT_NEAR(Get<Game::ProgressWash>("ProgressWash").value, c.value, 1e-3f);
    }
}

TEST_F(ProgressTest, DayBarFillsOverThirtyDaysAndTheLabelKeepsCounting) {
    // Reading the time stores the current one on first use. The clock does not move before `born`
    // is taken, so both mark the same moment.
    Game::Prefs::GetFirstLaunchTime();
    struct Case {
        hours since;
        float value;
        const char* label;
    };
    // The bar is 100 * days / 30 with a cap at 100, while the label has no cap: 31 days give 100
    // and "31". Seven and a half days give 25, and the label rounds 7.5 to "8".
    const Case cases[] = {{hours(0), 0.0f, "0"},
                          {hours(3 * 24), 10.0f, "3"},
                          {hours(7 * 24 + 12), 25.0f, "8"},
                          {hours(15 * 24), 50.0f, "15"},
                          {hours(20 * 24), 200.0f / 3, "20"},
                          {hours(29 * 24), 290.0f / 3, "29"},
                          {hours(30 * 24), 100.0f, "30"},
                          {hours(31 * 24), 100.0f, "31"},
                          {hours(45 * 24), 100.0f, "45"}};
    const auto born = Engine::Clock::UtcNow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.since.count()) + " h");
        // Set from `born` and not advanced, so the cases do not add up.
        Engine::Clock::Set(born + c.since);
        LoadHome();
        const auto& bar = Get<Game::ProgressDay>("ProgressDay");
        EXPECT_NEAR(bar.value, c.value, 1e-3f);
        EXPECT_EQ(bar.dayText.Get()->GetText(), c.label);
    }
}

}  // namespace
}  // namespace GameTest

/*
 * Follows the daily present from its appearance to the collected diamond, in a small home scene
 * built by the fixture. At load the controller compares the day number since the first launch with
 * the stored day of the last reward and shows the present if today is later. A touch opens the
 * reward dialog, and the collect button grants one diamond and stores the day. The clock and the
 * stored times have to be set before the load, because the present is decided there. Hit blockers
 * switch the blockHit flags of the duck and the present.
 */
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Game/Scripts/Apply/ApplyDailyReward.h"
#include "Game/Scripts/HitBlocker.h"
#include "Game/Scripts/Main/Present.h"
#include "Game/Scripts/Main/PresentController.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

class PresentTest : public GameFixture {
protected:
    // The builder runs again with each load and overwrites the object pointers below, so a
    // reference taken before a load must not be used after it.
    PresentTest() {
        runtime.RegisterScene(0, "Home", [this] { BuildHome(); });
        runtime.RegisterScene(1, "Game1", [] {});
    }

    // The duck, the present with its reward dialog and collect button, and
    // two hit blockers (true on "OpenDialog", false on "CloseDialog").
    void BuildHome() {
        duckObject = &runtime.CreateObject("Duck");
        duckObject->SetTag("Duck");
        duck = &duckObject->AddComponent<Game::Duck>();
        auto& canvas = Kit::Canvas(runtime);
        rewardDialog = &Kit::UiObject(runtime, canvas, "DailyRewardDialog", {0, 0}, {800, 800}, false);
        rewardDialog->SetActive(false);
        collect = &Kit::UiObject(runtime, *rewardDialog, "CollectButton");
        collect->AddComponent<Game::ApplyDailyReward>().dailyRewardDialog = rewardDialog;
        present = &runtime.CreateObject("Present");
        present->SetTag("Present");
        present->AddComponent<Game::Present>().presentDialog = rewardDialog;
        present->SetActive(false);
        // The controller has an object of its own, which stays active while the present is hidden.
        runtime.CreateObject("PresentController").AddComponent<Game::PresentController>().present = present;
        openBlocker = &Kit::UiObject(runtime, canvas, "OpenDialog", {0, -700});
        openBlocker->AddComponent<Game::HitBlocker>().blockHit = true;
        closeBlocker = &Kit::UiObject(runtime, canvas, "CloseDialog", {0, 700});
        closeBlocker->AddComponent<Game::HitBlocker>().blockHit = false;
    }

    // Loads the home scene `hours` after the first launch, without moving the clock.
    void LoadHomeAt(int hours) {
        // The clock comes first, because HoursAgo counts back from the current time. Setting it to
        // the same instant on each call lets a second load fall on the same day.
        Engine::Clock::Set(At("2026-12-23T10:00:00Z"));
        Game::Prefs::SetFirstLaunchTime(Game::Timestamp::HoursAgo(hours));
        runtime.LoadSceneNow(0);
        Frames(1, 0.0f);
    }
    void Touch(SceneObject& object) { input.TouchObject(object); }
    Game::Present& PresentComponent() { return *present->GetComponent<Game::Present>(); }
    // Copies the lines logged so far, oldest first, so back() is the latest message.
    std::vector<std::string> LogTexts() {
        std::vector<std::string> out;
        for (auto& line : Engine::Log::Lines()) out.push_back(line.text);
        return out;
    }

    SceneObject* duckObject = nullptr;
    Game::Duck* duck = nullptr;
    SceneObject* rewardDialog = nullptr;
    SceneObject* collect = nullptr;
    SceneObject* present = nullptr;
    SceneObject* openBlocker = nullptr;
    SceneObject* closeBlocker = nullptr;
};

// On a first launch both the day and the last reward are 0, and the present needs a later day.
TEST_F(PresentTest, FirstLaunchShowsNoPresentAndLogsTheDays) {
    runtime.LoadSceneNow(0);
    Frames(1, 0.0f);
    EXPECT_FALSE(present->ActiveSelf());
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"Последний день, в который получена награда 0", "Текущий день 0"}));
}

// The day is hours / 24 rounded to the nearest whole number, with exact halves going to the even
// one: 13 / 24 is about 0.54 and gives 1, 36 / 24 = 1.5 gives 2, and 60 / 24 = 2.5 gives 2 as
// well. The present is shown when day is greater than lastReward.
struct DayCase {
    int hours;       // since the first launch
    int lastReward;  // stored day of the last reward
    int day;         // expected day number
    bool shown;
};

class PresentDayTest : public PresentTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(PresentDayTest, PresentShowsOnlyWhenTheDayMovedPastTheLastReward) {
    const DayCase& c = GetParam();
    // Stored before the load, since the comparison is made while the scene starts.
    Game::Prefs::SetLastDayDailyReward(c.lastReward);
    LoadHomeAt(c.hours);
    EXPECT_EQ(present->ActiveSelf(), c.shown);
    EXPECT_EQ(LogTexts().back(), "Текущий день " + std::to_string(c.day));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PresentDayTest,
                         ::testing::Values(DayCase{12, 0, 0, false},   // an exact half goes to the even day
                                           DayCase{13, 0, 1, true},    //
                                           DayCase{30, 1, 1, false},   // collected at 13 h
                                           DayCase{36, 1, 2, true},    // exact half again: day 2
                                           DayCase{60, 2, 2, false},   //
                                           DayCase{61, 2, 3, true},    //
                                           DayCase{240, 0, 10, true},  // away for ten days
                                           DayCase{72, 5, 3, false},   // clock set back below the stored day
                                           DayCase{120, 5, 5, false}, DayCase{144, 5, 6, true},
                                           DayCase{-48, 0, 0, false}
                                           // first launch lies ahead: counts as now, day 0
                                           ));

TEST_F(PresentTest, TouchOpensTheDialogAndCollectingGrantsOneDiamond) {
    LoadHomeAt(13);
    ASSERT_TRUE(present->ActiveSelf());
    Touch(*present);
    // The first touch must already block the second, because no frame runs between them in which
    // the present could disappear.
    Touch(*present);  // twice in one frame: one win sound
    Frames(1, 0.0f);
    EXPECT_EQ(Engine::Trace::Get("playWinSound"), 1);
    EXPECT_TRUE(PresentComponent().blockHit);
    // Opening the dialog blocks the duck too, so taps meant for the dialog do not hit it.
    EXPECT_TRUE(duck->blockHit);
    EXPECT_TRUE(rewardDialog->ActiveSelf());
    EXPECT_FALSE(present->ActiveSelf());

    Tap(*collect);
    EXPECT_EQ(Game::Prefs::GetDiamond(), 1);
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 1);
    // 13 hours round to day 1, and that number is stored, not the count of rewards taken.
    EXPECT_EQ(Game::Prefs::GetLastDayDailyReward(), 1);
    EXPECT_EQ(LogTexts().back(), "Вы получили награду за день 1. Данные сохранены!");
    EXPECT_FALSE(rewardDialog->ActiveSelf());
    EXPECT_TRUE(duck->blockHit);  // collecting does not clear it

    LoadHomeAt(13);  // same day: no present
    EXPECT_FALSE(present->ActiveSelf());
    // The duck pointer now refers to the new scene's duck, so this checks a fresh component and
    // not one that was cleared.
    EXPECT_FALSE(duck->blockHit);  // flags start false with every load
}

// Before: the diamond and the day were two commits; a kill between them paid the day twice.
TEST_F(PresentTest, DiamondAndDayAreOneCommit) {
    LoadHomeAt(13);
    Touch(*present);
    Frames(1, 0.0f);
    // Cleared after the touch, so the list holds what the collect button alone writes.
    store.commits.clear();
    Tap(*collect);
    EXPECT_EQ(store.CommittedKeys(),
              (std::vector<std::vector<std::string>>{{"diamond", "last_day_daily_reward"}}));
}

TEST_F(PresentTest, TenDaysAwayGiveOneDiamondAndJumpToToday) {
    Game::Prefs::SetDiamond(4);
    LoadHomeAt(240);
    Touch(*present);
    Frames(1, 0.0f);
    Tap(*collect);
    // Missed days are not paid out one by one: 4 + 1 = 5 diamonds, and the stored day goes from 0
    // straight to 10.
    EXPECT_EQ(Game::Prefs::GetDiamond(), 5);
    EXPECT_EQ(Game::Prefs::GetLastDayDailyReward(), 10);
}

TEST_F(PresentTest, CollectTakesTheDayNumberAtTheClick) {
    LoadHomeAt(13);
    Touch(*present);
    Frames(1, 0.0f);
    // 13 + 24 = 37 hours is about 1.54 days, which rounds to 2. The present was opened on day 1,
    // so a day remembered from the opening would store 1 here.
    Engine::Clock::Advance(std::chrono::hours(24));  // the scene stayed open past a day boundary
    Tap(*collect);
    EXPECT_EQ(Game::Prefs::GetLastDayDailyReward(), 2);
}

TEST_F(PresentTest, HitBlockersBlockAndAllowTheDuckAndThePresent) {
    LoadHomeAt(13);
    Tap(*openBlocker);
    EXPECT_TRUE(duck->blockHit);
    EXPECT_TRUE(PresentComponent().blockHit);
    // Both touches come while the flags are set, so neither the win sound nor the duck's hit sound
    // may follow.
    Touch(*present);
    Touch(*duckObject);
    Frames(1, 0.0f);
    EXPECT_EQ(Engine::Trace::Get("playWinSound"), 0);
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 0);
    EXPECT_TRUE(present->ActiveSelf());

    Tap(*closeBlocker);
    EXPECT_FALSE(duck->blockHit);
    EXPECT_FALSE(PresentComponent().blockHit);
    // The blocked touch is not kept for later; the present opens on a new touch after the flag is
    // cleared.
    Touch(*present);
    Frames(1, 0.0f);
    EXPECT_EQ(Engine::Trace::Get("playWinSound"), 1);
}

TEST_F(PresentTest, HitBlockerWithoutAPresentSetsTheDuckOnly) {
    LoadHomeAt(0);  // no present today
    ASSERT_FALSE(present->ActiveSelf());
    Tap(*openBlocker);
    EXPECT_TRUE(duck->blockHit);
    // The present is inactive here and the blocker leaves its flag alone, while the duck is still
    // set.
    EXPECT_FALSE(PresentComponent().blockHit);
}

TEST_F(PresentTest, WorksWithoutADuck) {
    runtime.RegisterScene(2, "NoDuck", [this] {
        BuildHome();
        // Destroyed after the scene is built, so duckObject and duck must not be used in this
        // test.
        runtime.Destroy(*duckObject);
    });
    // Repeats the steps of LoadHomeAt(13), which cannot be used here because it loads scene 0.
    Engine::Clock::Set(At("2026-12-23T10:00:00Z"));
    Game::Prefs::SetFirstLaunchTime(Game::Timestamp::HoursAgo(13));
    runtime.LoadSceneNow(2);
    Frames(1, 0.0f);
    ASSERT_TRUE(present->ActiveSelf());
    // Without a duck the blocker must still reach the present, and the present must still open its
    // dialog after the flag is cleared.
    Tap(*openBlocker);
    Touch(*present);
    Frames(1, 0.0f);  // blocked: nothing
    EXPECT_EQ(Engine::Trace::Get("playWinSound"), 0);
    Tap(*closeBlocker);
    Touch(*present);
    Frames(1, 0.0f);
    EXPECT_EQ(Engine::Trace::Get("playWinSound"), 1);
    EXPECT_TRUE(rewardDialog->ActiveSelf());
}

}  // namespace
}  // namespace GameTest

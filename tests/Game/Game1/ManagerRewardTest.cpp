// The reward of a play in the three mini-games: shown on the finish view,
// paid exactly once — twice by the doubling ad when it closes, otherwise by
// the restart. One typed suite, as the managers are one design written three
// times (Game1Manager here stands for all three).

#include "Game/Scripts/Game1/Game1Manager.h"
#include "Game/Scripts/Game2/Game2Manager.h"
#include "Game/Scripts/Game3/Game3Manager.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/MiniGameFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::FillMode;
using Engine::Advertising::ShownAd;

// Ties a manager type to its scene number and to a way of scoring n points. The general template
// is only declared, so a manager without its own specialization stops the build.
template <typename T>
struct Traits;
template <>
struct Traits<Game::Game1Manager> {
    static constexpr int kScene = 1;
    static void Score(Game::Game1Manager& m, int n) { m.AddScore(n); }
};
template <>
struct Traits<Game::Game2Manager> {
    static constexpr int kScene = 2;
    static void Score(Game::Game2Manager& m, int n) {
        // AddScore takes no count here, so n points take n calls: Play(47) makes 47 of them.
        for (int i = 0; i < n; ++i) m.AddScore();
    }
};
template <>
struct Traits<Game::Game3Manager> {
    static constexpr int kScene = 3;
    static void Score(Game::Game3Manager& m, int n) {
        for (int i = 0; i < n; ++i) m.AddScore();
    }
};

template <typename T>
class ManagerRewardTest : public MiniGameFixture {
protected:
    // Looks the manager up anew on each call, so no test holds a reference across a restart. The
    // tag comes from the scene number: kScene 2 gives "Game2Manager". The result is dereferenced
    // unchecked, so the scene must be loaded first.
    T& Manager() {
        return *runtime.FindWithTag(std::string("Game") + std::to_string(kScene) + "Manager")
                    ->template GetComponent<T>();
    }
    // A play at difficulty 1 that ends with `score` points.
    void Play(int score, FillMode mode = FillMode::Fill) {
        // Set before each play, so every later coin check reads as 100 plus what was paid.
        Game::Prefs::SetCoin(100);
        LoadGame(kScene, mode);
        Pick(1);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(Manager().state, Game::GameState::GAME);
        Traits<T>::Score(Manager(), score);
        EXPECT_EQ(Text("GameScoreText"), std::to_string(score));
        Manager().FinishGame();
        Frames(1);
    }
    void Restart() {
        Tap(Object("RestartButton"));
        Frames(1);
    }
    static constexpr int kScene = Traits<T>::kScene;
};

using Managers = ::testing::Types<Game::Game1Manager, Game::Game2Manager, Game::Game3Manager>;
TYPED_TEST_SUITE(ManagerRewardTest, Managers);

TYPED_TEST(ManagerRewardTest, TheMenuShowsFirstAndADifficultyStartsThePlay) {
    this->LoadGame(this->kScene);
    EXPECT_EQ(this->Manager().state, Game::GameState::MENU);
    EXPECT_TRUE(this->Shown("MenuContainer"));
    EXPECT_FALSE(this->Shown("GameContainer"));
    EXPECT_FALSE(this->Shown("FinishContainer"));
    EXPECT_TRUE(this->Shown("HomeButton"));
    this->Pick(2);
    EXPECT_EQ(this->Manager().state, Game::GameState::GAME);
    EXPECT_FALSE(this->Shown("MenuContainer"));
    EXPECT_TRUE(this->Shown("GameContainer"));
    EXPECT_TRUE(this->Shown("HomeButton"));
    EXPECT_EQ(this->Text("GameScoreText"), "0");
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1) << "the difficulty buttons click";
}

TYPED_TEST(ManagerRewardTest, ARestartPaysTheRewardOnceAndShowsTheMenuWithScoreZero) {
    struct Case {
        int score;
        const char* shown;
        int paid;
    };
    // The reward is a whole fifth of the score, the rest dropped: 47 gives 9, 4 gives 0 and 10
    // gives 2. Each round starts from 100 coins again, as Play resets them.
    for (const Case c : {Case{47, "Reward: 9", 9}, Case{4, "Reward: 0", 0}, Case{10, "Reward: 2", 2}}) {
        SCOPED_TRACE(c.score);
        this->Play(c.score);
        EXPECT_TRUE(this->Shown("FinishContainer"));
        EXPECT_FALSE(this->Shown("GameContainer"));
        EXPECT_TRUE(this->Shown("HomeButton"));
        EXPECT_EQ(this->Text("FinishRewardText"), c.shown);
        this->Restart();
        EXPECT_EQ(Game::Prefs::GetCoin(), 100 + c.paid);
        EXPECT_EQ(this->Manager().state, Game::GameState::MENU);
        EXPECT_TRUE(this->Shown("MenuContainer"));
        EXPECT_FALSE(this->Shown("FinishContainer"));
        EXPECT_EQ(this->Text("GameScoreText"), "0");
        // Two more seconds give a late second payment the time to show up.
        this->Seconds(2.0f);
        EXPECT_EQ(Game::Prefs::GetCoin(), 100 + c.paid) << "paid once";
    }
}

TYPED_TEST(ManagerRewardTest, TheDoublingButtonShowsOnlyOnTheFinishView) {
    this->LoadGame(this->kScene);
    // Waiting here matters: with the ad ready, a hidden button can only be due to the view, not to
    // a missing ad.
    this->Seconds(1.5f);  // the doubling ad has loaded
    EXPECT_FALSE(this->Shown("X2RewardButton"));
    this->Pick(1);
    this->Seconds(0.5f);
    EXPECT_FALSE(this->Shown("X2RewardButton"));
    // Nothing was scored, so the button shows even for a reward of 0.
    this->Manager().FinishGame();
    this->Frames(1);
    EXPECT_TRUE(this->Shown("X2RewardButton"));
}

// A score of 47 is worth 9, so the closed ad pays 18 and the coins go from 100 to 118. A restart
// that still paid the plain reward would make them 127.
TYPED_TEST(ManagerRewardTest, TheClosedDoublingAdPaysTwiceAndTheRestartNothing) {
    this->Play(47);
    // Leaves the ad time to load, which the button needs in order to show.
    this->Seconds(1.1f);
    ASSERT_TRUE(this->Shown("X2RewardButton"));
    this->Tap(this->Object("X2RewardButton"));
    this->Seconds(0.2f);
    ASSERT_EQ(this->ads.Shown(), ShownAd::Rewarded);
    this->ads.CloseShownAd();
    this->Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), 118);
    EXPECT_EQ(this->Text("TextRewardCoins"), "Reward: 18");
    EXPECT_FALSE(this->Shown("X2RewardButton"));
    this->Restart();
    EXPECT_EQ(Game::Prefs::GetCoin(), 118);
    EXPECT_TRUE(this->Shown("MenuContainer"));
}

TYPED_TEST(ManagerRewardTest, ADoublingAdThatNeverOpensLeavesThePlainRewardToTheRestart) {
    // Fails to open, and no new one ever loads.
    this->Play(47, FillMode::FailOpen);
    this->Seconds(1.1f);
    ASSERT_TRUE(this->Shown("X2RewardButton"));
    this->Tap(this->Object("X2RewardButton"));
    this->Frames(2);
    // Changed only after the tap, because the first ad has to load under FailOpen for the button
    // to appear at all.
    this->ads.SetFillMode(FillMode::NoFill);  // the new load after the failure fails
    this->Seconds(3.0f);
    EXPECT_EQ(this->ads.Shown(), ShownAd::None);
    EXPECT_EQ(this->LoggedError("Rewarded ad failed to show with error: "), 1);
    // The failed ad has paid nothing and has not used up the reward, so the restart below still
    // adds the 9 and makes 109.
    EXPECT_EQ(Game::Prefs::GetCoin(), 100);
    this->Restart();
    EXPECT_EQ(Game::Prefs::GetCoin(), 109);
}

TYPED_TEST(ManagerRewardTest, AskingBeforeTheAdLoadedOnlyLogsAndTheRestartStillPays) {
    this->Play(47, FillMode::NoFill);
    // Called directly instead of through the button, as no ad loads in this mode.
    this->Manager().ShowX2Reward();
    this->Frames(1);
    EXPECT_EQ(this->LoggedInfo("Rewarded ad is not ready yet."), 1);
    this->Restart();
    EXPECT_EQ(Game::Prefs::GetCoin(), 109);
}

// The score of 47 would be worth 9 coins, but only the ad or the restart pays them, so the coins
// stay at 100.
TYPED_TEST(ManagerRewardTest, LeavingThroughTheWayHomePaysNothing) {
    this->Play(47, FillMode::NoFill);
    this->Tap(this->Object("HomeButton"));
    this->Frames(1);
    EXPECT_EQ(this->runtime.ActiveSceneName(), "Home");
    EXPECT_EQ(Game::Prefs::GetCoin(), 100);
}

}  // namespace
}  // namespace GameTest

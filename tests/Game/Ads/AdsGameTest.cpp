// AdsGame1, AdsGame2 and AdsGame3 in their (minimal) mini-game scenes: the
// doubling ad and the way home through the interstitial. One typed suite, as
// the three classes are one design written three times.

#include <climits>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scripts/Ads/Ads.h"
#include "Game/Scripts/Ads/AdsGame1.h"
#include "Game/Scripts/Ads/AdsGame2.h"
#include "Game/Scripts/Ads/AdsGame3.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::FillMode;
using Engine::Advertising::ShownAd;

// What differs between the three classes: the scene number to load and the wording of the load
// failure. The primary template stays undefined, so a type added to the suite without a
// specialisation fails to compile.
template <typename T>
struct Traits;
template <>
struct Traits<Game::AdsGame1> {
    static constexpr int kScene = 1;
    static constexpr const char* kLoadFailed = "Interstitial ad failed to load an ad with error: ";
};
template <>
struct Traits<Game::AdsGame2> {
    static constexpr int kScene = 2;
    static constexpr const char* kLoadFailed = "Interstitial ad failed to load with error: ";
};
template <>
struct Traits<Game::AdsGame3> {
    static constexpr int kScene = 3;
    static constexpr const char* kLoadFailed = "Interstitial ad failed to load an ad with error: ";
};

template <typename T>
class AdsGameTest : public AdsFixture {
protected:
    // Scene 0 holds only a bare object, so going home shows in the scene name while nothing there
    // initialises the SDK.
    AdsGameTest() {
        runtime.RegisterScene(0, "Home", [] { Engine::Scene::Create("HomeStandIn"); });
        Game::RegisterPlayScenes(runtime, {});
    }
    // The mode is set before the scene loads so that it already holds for the first requests. A
    // failed ASSERT leaves only this helper, and the test calling it goes on.
    void LoadGame(FillMode mode = FillMode::Fill) {
        ads.SetFillMode(mode);
        ASSERT_TRUE(runtime.LoadSceneNow(Traits<T>::kScene));
        Frames(1);
    }
    // Looked up at each call because a reload builds a new component. Needs the mini-game scene to
    // be loaded.
    T& Ads() { return *runtime.FindPath("Ads")->template GetComponent<T>(); }
    bool ButtonActive() { return runtime.FindPath("X2RewardButton")->ActiveSelf(); }
    std::string RewardText() {
        return runtime.FindPath("TextRewardCoins")->template GetComponent<Engine::Text>()->text;
    }
    std::string SceneName() { return runtime.ActiveSceneName(); }
};

using AdsGameTypes = ::testing::Types<Game::AdsGame1, Game::AdsGame2, Game::AdsGame3>;
// Every TYPED_TEST below runs once per class. The fixture is a dependent base there, which is why
// its members are reached through this->.
TYPED_TEST_SUITE(AdsGameTest, AdsGameTypes);

TYPED_TEST(AdsGameTest, TheDoublingAdCreditsTwiceTheRewardWhenClosedAndRaisesNoEvent) {
    struct Case {
        int gameCoins;
        int credited;
    };
    // 47 / 5 = 9 doubles to 18; a score under 5 gives 0; a negative reward doubles too.
    for (const Case c : {Case{9, 18}, Case{0, 0}, Case{-1, -2}}) {
        SCOPED_TRACE(c.gameCoins);
        // Reset on each pass, so the passes do not add up: 9 leaves 118, 0 leaves 100 and -1
        // leaves 98.
        Game::Prefs::SetCoin(100);
        this->LoadGame();
        EXPECT_FALSE(this->ButtonActive());
        this->Seconds(1.1f);
        ASSERT_TRUE(this->ButtonActive());
        this->Ads().gameCoins = c.gameCoins;
        this->Ads().ShowRewardedX2Coins();
        this->Seconds(0.2f);
        EXPECT_EQ(this->ads.Shown(), ShownAd::Rewarded);
        EXPECT_FALSE(this->ButtonActive());
        EXPECT_EQ(this->Ads().adShowCount, 1);
        this->ads.CloseShownAd();  // early: still credited
        this->Frames(1);
        EXPECT_EQ(Game::Prefs::GetCoin(), 100 + c.credited);
        EXPECT_EQ(this->RewardText(), "Reward: " + std::to_string(c.credited));
        EXPECT_EQ(Engine::Trace::Get("coinChanged"), 0);
        // Nearly three times the wait that brought the button up, so a second ad would have had
        // time to load.
        this->Seconds(3.0f);
        EXPECT_FALSE(this->ButtonActive()) << "never back in this scene";
        EXPECT_EQ(Game::Prefs::GetCoin(), 100 + c.credited);
    }
}

TYPED_TEST(AdsGameTest, TheDoublingAdIsShownWithoutAskingAndNoNewOneIsRequestedAfterItCloses) {
    this->LoadGame();
    this->Seconds(1.1f);
    ASSERT_TRUE(this->ButtonActive());
    // Returns a copy of the counters, taken anew at each use.
    auto requests = [&] { return this->ads.Requests(); };
    EXPECT_EQ(requests().loads[Game::Ads::REWARDED_X2_COINS_ID], 1);
    // A baseline, because bringing the button up may have asked already. No frame runs before the
    // comparison, so a difference could only come from the show call itself.
    const int asked = requests().canShowQueries;
    this->Ads().ShowRewardedX2Coins();
    EXPECT_EQ(requests().canShowQueries, asked) << "the button is shown only when it can be";
    EXPECT_EQ(requests().shows, 1);
    this->Seconds(0.2f);
    ASSERT_EQ(this->ads.Shown(), ShownAd::Rewarded);
    // Asked again while it is up (it cannot be shown now): still the SDK's to refuse.
    this->Ads().ShowRewardedX2Coins();
    // Counts calls, not ads opened: the second one is passed on and counted though an ad is
    // already up.
    EXPECT_EQ(requests().shows, 2);
    EXPECT_EQ(this->LoggedInfo("Rewarded ad is not ready yet."), 0);
    this->ads.CloseShownAd();
    this->Seconds(3.0f);
    EXPECT_EQ(requests().loads[Game::Ads::REWARDED_X2_COINS_ID], 1) << "no new doubling ad after the close";
    EXPECT_EQ(requests().initializations, 0) << "the home scene initialises the SDK";
}

// Twice INT_MAX does not fit an int, so the doubling has to stop at INT_MAX. Starting from 0 coins
// keeps the credit that follows in range, so only the doubling is tested.
TYPED_TEST(AdsGameTest, TheDoubledAmountSaturatesInsteadOfOverflowing) {
    Game::Prefs::SetCoin(0);
    this->LoadGame();
    this->Seconds(1.1f);
    this->Ads().gameCoins = INT_MAX;
    this->Ads().ShowRewardedX2Coins();
    this->Seconds(0.2f);
    this->ads.CloseShownAd();
    this->Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), INT_MAX);
    EXPECT_EQ(this->RewardText(), "Reward: " + std::to_string(INT_MAX));
}

TYPED_TEST(AdsGameTest, AskingForTheDoublingAdBeforeItLoadedOnlyLogs) {
    this->LoadGame();
    // Would pay 8 if an ad were shown; only one frame has run since the scene loaded, so there is
    // none yet.
    this->Ads().gameCoins = 4;
    this->Ads().ShowRewardedX2Coins();
    this->Frames(1);
    EXPECT_EQ(this->LoggedInfo("Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(this->ads.Shown(), ShownAd::None);
    EXPECT_EQ(Game::Prefs::GetCoin(), 0);
}

TYPED_TEST(AdsGameTest, LeavingWithAnInterstitialLoadedGoesHomeOnlyWhenItCloses) {
    this->LoadGame();
    this->Seconds(1.1f);
    this->Ads().ShowInterstitial();
    this->Seconds(0.2f);
    EXPECT_EQ(this->ads.Shown(), ShownAd::Interstitial);
    this->Seconds(5.0f);
    EXPECT_EQ(this->SceneName(), std::string("Game") + std::to_string(Traits<TypeParam>::kScene));
    this->ads.CloseShownAd();
    this->Frames(1);
    EXPECT_EQ(this->SceneName(), "Home");
}

TYPED_TEST(AdsGameTest, LeavingWithNoInterstitialLogsAndGoesHomeAtOnce) {
    this->LoadGame();
    this->Ads().ShowInterstitial();
    this->Frames(1);
    EXPECT_EQ(this->LoggedInfo("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(this->SceneName(), "Home");
}

TYPED_TEST(AdsGameTest, FailedLoadsLogTheClassMessagesAndTheButtonNeverShows) {
    this->LoadGame(FillMode::Error);
    // Long enough for a retry to add a second line, which the exact counts of 1 would catch.
    this->Seconds(3.0f);
    EXPECT_EQ(this->LoggedError(std::string(Traits<TypeParam>::kLoadFailed) + "Code: 2, Message: "), 1);
    EXPECT_EQ(this->LoggedInfo("Rewarded ad failed to load with error: Code: 2, Message: "), 1);
    EXPECT_FALSE(this->ButtonActive());
}

// In FailOpen the loads succeed and only the opening fails, so the button does come up first.
TYPED_TEST(AdsGameTest, FailuresToOpenKeepThePlayerAndRequestNewAds) {
    this->LoadGame(FillMode::FailOpen);
    this->Seconds(1.1f);
    ASSERT_TRUE(this->ButtonActive());
    this->Ads().ShowRewardedX2Coins();
    this->Seconds(0.2f);
    EXPECT_EQ(this->LoggedError("Rewarded ad failed to show with error: Code: 6"), 1);
    EXPECT_EQ(this->Ads().adShowCount, 0);
    EXPECT_TRUE(this->ButtonActive()) << "stays, usable again once the new ad is ready";
    this->Ads().ShowInterstitial();
    this->Seconds(0.2f);
    EXPECT_EQ(this->LoggedError("Interstitial ad failed to open full screen content with error: Code: 6"), 1);
    // With no ad opened there is no close to go home on, so the player stays in the mini-game.
    EXPECT_NE(this->SceneName(), "Home");
    // Both replacements were requested when the opening failed; this gives them time to load.
    this->Seconds(1.1f);
    ASSERT_TRUE(this->Ads().rewardedX2Coins);
    EXPECT_TRUE(this->Ads().rewardedX2Coins->CanShowAd());
    ASSERT_TRUE(this->Ads().interstitial);
    EXPECT_TRUE(this->Ads().interstitial->CanShowAd());
}

TYPED_TEST(AdsGameTest, LeavingWhileLoadsAreUnderWayCrashesNothing) {
    this->LoadGame();
    // Only one frame has passed, so the loads are still pending when their component goes; the
    // wait that follows lets them finish without it.
    ASSERT_TRUE(this->runtime.LoadSceneNow(0));
    this->Seconds(3.0f);
    EXPECT_EQ(this->ads.Shown(), ShownAd::None);
    EXPECT_EQ(this->LoggedError(""), 0);
}

}  // namespace
}  // namespace GameTest

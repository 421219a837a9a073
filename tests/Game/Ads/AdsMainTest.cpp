// AdsMain and ShowAd in a small home scene: the interstitial between scenes,
// the 5-coin rewarded ad and its button, in each fill mode.

#include <climits>
#include <memory>
#include <string>

#include "Engine/Ads/AdNetwork.h"
#include "Engine/Core/Runtime.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scripts/Ads/Ads.h"
#include "Game/Scripts/Ads/AdsMain.h"
#include "Game/Scripts/Ads/ShowAd.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::FillMode;
using Engine::Advertising::ShownAd;

constexpr const char* kOpenFailed = "Interstitial ad failed to open full screen content with error: ";

// The home scene cut down to the two ad components and their button. By the names checked below,
// the play scenes are 1 to 3 for Game1 to Game3 and 4 for World.
class AdsMainTest : public AdsFixture {
protected:
    AdsMainTest() {
        runtime.RegisterScene(0, "Home", [] {
            Engine::SceneObject& button = Engine::Scene::Create("RewardedX5Button");
            // Starts hidden, as AdsMain is to bring it up when the rewarded ad can be shown.
            button.SetActive(false);
            Engine::SceneObject& ads = Engine::Scene::Create("Ads");
            // Set while the scene is being built, before the first frame can use it.
            ads.AddComponent<Game::AdsMain>().buttonRewardedX5 = &button;
            ads.AddComponent<Game::ShowAd>();
        });
        Game::RegisterPlayScenes(runtime, {});
    }
    // Loads the home scene and plays its first frame (the loads are requested in it).
    void LoadHome(FillMode mode = FillMode::Fill) {
        ads.SetFillMode(mode);
        ASSERT_TRUE(runtime.LoadSceneNow(0));
        Frames(1);
    }
    // Valid only while the home scene is loaded; each load builds a new AdsMain, so tests call
    // this again instead of keeping the reference.
    Game::AdsMain& Main() { return *runtime.FindPath("Ads")->GetComponent<Game::AdsMain>(); }
    Game::ShowAd& Show() { return *runtime.FindPath("Ads")->GetComponent<Game::ShowAd>(); }
    bool ButtonActive() { return runtime.FindPath("RewardedX5Button")->ActiveSelf(); }
    std::string SceneName() { return runtime.ActiveSceneName(); }
};

TEST_F(AdsMainTest, EveryVisitInitialisesTheSdkOnceAndRequestsBothAds) {
    LoadHome();
    // A copy, which later activity does not change; the checks after the scene changes ask the
    // service again.
    auto requests = ads.Requests();
    EXPECT_EQ(requests.initializations, 1);
    EXPECT_EQ(requests.loads[Game::Ads::INTERSTITIAL_ID], 1);
    EXPECT_EQ(requests.loads[Game::Ads::REWARDED_5_COINS_ID], 1);
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    Frames(1);
    EXPECT_EQ(ads.Requests().initializations, 1) << "a mini-game does not initialise the SDK";
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1);
    EXPECT_EQ(ads.Requests().initializations, 2);
}

// ---- Interstitial ---------------------------------------------------------------------

TEST_F(AdsMainTest, ShowAndLoadBeforeTheInterstitialHasLoadedLoadsTheSceneAtOnce) {
    LoadHome();
    // Only the first frame has run, so there is no interstitial yet and World (4) comes up without
    // waiting.
    Show().ShowInterstitialAndLoadScene(4);
    Frames(1);
    EXPECT_EQ(SceneName(), "World");
    EXPECT_EQ(ads.Shown(), ShownAd::None);
    EXPECT_EQ(LoggedInfo("Interstitial ad is not ready yet."), 0);  // no message on this path
}

TEST_F(AdsMainTest, WithAnInterstitialLoadedTheSceneChangesOnlyWhenTheAdCloses) {
    LoadHome();
    Seconds(1.1f);
    Show().ShowInterstitialAndLoadScene(2);
    Seconds(0.2f);
    EXPECT_EQ(ads.Shown(), ShownAd::Interstitial);
    Seconds(10.0f);
    EXPECT_EQ(SceneName(), "Home");
    ASSERT_TRUE(ads.CloseShownAd());
    Frames(1);
    EXPECT_EQ(SceneName(), "Game2");
}

TEST_F(AdsMainTest, ShowInterstitialAloneChangesNoSceneAndRequestsANewOne) {
    LoadHome();
    Seconds(1.1f);
    // Kept so that the ad loaded afterwards can be told from this one.
    const auto first = Main().interstitial;
    ASSERT_TRUE(first);
    Show().ShowInterstitial();
    Seconds(0.2f);
    ASSERT_EQ(ads.Shown(), ShownAd::Interstitial);
    ads.CloseShownAd();
    Frames(2);
    EXPECT_EQ(SceneName(), "Home");
    // -1 means no scene was asked for; a plain show does not set it, so the close has nowhere to
    // go.
    EXPECT_EQ(Main().sceneId, -1);
    EXPECT_FALSE(Main().interstitial) << "the closed ad is dropped while the new one loads";
    Seconds(1.1f);
    ASSERT_TRUE(Main().interstitial);
    EXPECT_NE(Main().interstitial, first);
    EXPECT_TRUE(Main().interstitial->CanShowAd());
}

TEST_F(AdsMainTest, ShowInterstitialWithNothingLoadedLogsAndChangesNothing) {
    LoadHome();
    // Unlike the show-and-load path, which stays silent in the same state, this one logs.
    Show().ShowInterstitial();
    Frames(2);
    EXPECT_EQ(LoggedInfo("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(SceneName(), "Home");
    EXPECT_EQ(Main().sceneId, -1);
}

TEST_F(AdsMainTest, AFailureToOpenKeepsThePlayerHomeLogsAndRequestsANewOne) {
    LoadHome(FillMode::FailOpen);
    Seconds(1.1f);
    Show().ShowInterstitialAndLoadScene(4);
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "Home");
    EXPECT_EQ(LoggedError(std::string(kOpenFailed) + "Code: 6"), 1);
    EXPECT_FALSE(Main().interstitial) << "a new one is being requested";
    // The scene asked for is kept after the failure, so a later plain show can still act on it.
    EXPECT_EQ(Main().sceneId, 4);
    // A repeat before the new one has loaded goes at once.
    Show().ShowInterstitialAndLoadScene(4);
    Frames(1);
    EXPECT_EQ(SceneName(), "World");
}

// The scene number 3 stays in AdsMain after the failed opening. The replacement then opens in Fill
// mode, and its close loads Game3 though the second call named no scene.
TEST_F(AdsMainTest, AfterAFailureToOpenAPlainShowLoadsTheSceneAskedForEarlier) {
    LoadHome(FillMode::FailOpen);
    Seconds(1.1f);
    Show().ShowInterstitialAndLoadScene(3);
    Seconds(0.2f);
    ads.SetFillMode(FillMode::Fill);
    Seconds(1.1f);
    Show().ShowInterstitial();
    Seconds(0.2f);
    ASSERT_EQ(ads.Shown(), ShownAd::Interstitial);
    ads.CloseShownAd();
    Frames(1);
    EXPECT_EQ(SceneName(), "Game3");
}

struct LoadFailCase {
    FillMode mode;
    const char* text;  // what follows the message
};

class AdsMainLoadFailTest : public AdsMainTest, public ::testing::WithParamInterface<LoadFailCase> {};

TEST_P(AdsMainLoadFailTest, AFailedLoadIsLoggedOnceAndShowAndLoadGoesAtOnce) {
    LoadHome(GetParam().mode);
    // Leaves time for a retry, which the count of 1 rules out.
    Seconds(3.0f);
    // The full text first, then the message alone: together they show that the one error logged
    // carries this mode's text.
    EXPECT_EQ(LoggedError(std::string("Interstitial ad failed to load an ad with error: ") + GetParam().text),
              1);
    EXPECT_EQ(LoggedError("Interstitial ad failed to load an ad with error: "), 1) << "no retry";
    EXPECT_EQ(LoggedError("Rewarded"), 0) << "the rewarded ad fails silently";
    EXPECT_EQ(LoggedInfo("Rewarded"), 0);
    EXPECT_FALSE(ButtonActive());
    Show().ShowInterstitialAndLoadScene(1);
    Frames(1);
    EXPECT_EQ(SceneName(), "Game1");
}

// Either mode leaves AdsMain without an ad; they differ in the text logged.
INSTANTIATE_TEST_SUITE_P(Modes, AdsMainLoadFailTest,
                         ::testing::Values(LoadFailCase{FillMode::NoFill, ""},
                                           LoadFailCase{FillMode::Error, "Code: 2, Message: "}));

// ---- Rewarded ---------------------------------------------------------------------------

class AdsMainRewardTest : public AdsMainTest, public ::testing::WithParamInterface<float> {};

TEST_P(AdsMainRewardTest, ClosingPaysExactlyFiveCoinsAndRaisesCoinChangedOnceHowEverLongItWasWatched) {
    Game::Prefs::SetCoin(10);
    LoadHome();
    // Counts the raises as a subscriber sees them and notes the thread, which the trace counter
    // checked below does not tell.
    AdProbe& probe = MakeProbe();
    Game::EventBus::coinChanged.Subscribe<&AdProbe::Seen>(probe);
    EXPECT_FALSE(ButtonActive());
    Seconds(1.1f);
    ASSERT_TRUE(ButtonActive());
    Main().ShowRewarded5Coins();
    Seconds(0.2f);
    EXPECT_EQ(ads.Shown(), ShownAd::Rewarded);
    EXPECT_FALSE(ButtonActive()) << "hidden when the ad opens";
    // The time watched is the only thing that varies; the balance is 10 + 5 = 15 in each case.
    Seconds(GetParam());
    ASSERT_TRUE(ads.CloseShownAd());
    Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), 15);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 1);
    EXPECT_FALSE(probe.offMainThread);
    EXPECT_FALSE(ButtonActive());
    Seconds(1.1f);
    EXPECT_TRUE(ButtonActive()) << "back once the next ad can be shown";
    // Checked again after the next ad has loaded: the load pays nothing.
    EXPECT_EQ(Game::Prefs::GetCoin(), 15);
    // The bus outlives this test's world, so the handler has to go before the probe does.
    Game::EventBus::coinChanged.Unsubscribe<&AdProbe::Seen>(probe);
}

// 0: closed at once; the countdown is AdNetwork::kCountdown.
INSTANTIATE_TEST_SUITE_P(
    Watched, AdsMainRewardTest,
    ::testing::Values(0.0f, 1.0f, static_cast<float>(Engine::Advertising::AdNetwork::kCountdown + 1.0)));

TEST_F(AdsMainTest, TheFiveCoinGrantSaturatesAtTheLimit) {
    // Two short of the limit, so adding 5 would pass it by 3; only 2 are credited.
    Game::Prefs::SetCoin(INT_MAX - 2);
    LoadHome();
    Seconds(1.1f);
    Main().ShowRewarded5Coins();
    Seconds(0.2f);
    ads.CloseShownAd();
    Frames(1);
    EXPECT_EQ(Game::Prefs::GetCoin(), INT_MAX);
}

TEST_F(AdsMainTest, WithNoFillTheButtonNeverShowsAndAskingLogsNotReady) {
    Game::Prefs::SetCoin(3);
    LoadHome(FillMode::NoFill);
    // Several times the wait after which a filled ad brings the button up.
    Seconds(5.0f);
    EXPECT_FALSE(ButtonActive());
    Main().ShowRewarded5Coins();
    Frames(1);
    EXPECT_EQ(LoggedInfo("Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(ads.Shown(), ShownAd::None);
    EXPECT_EQ(Game::Prefs::GetCoin(), 3);
}

TEST_F(AdsMainTest, ARewardedAdThatFailsToOpenPaysNothingAndIsRequestedAgain) {
    Game::Prefs::SetCoin(3);
    LoadHome(FillMode::FailOpen);
    // The load itself succeeds in this mode, so there is an ad to ask for; it fails on opening.
    Seconds(1.1f);
    Main().ShowRewarded5Coins();
    Seconds(0.2f);
    EXPECT_EQ(Game::Prefs::GetCoin(), 3);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 0);
    EXPECT_TRUE(ButtonActive()) << "the button stays on this path";
    // The three AdsGame classes log an error in this case; AdsMain does not.
    EXPECT_EQ(LoggedError("Rewarded"), 0) << "silent";
    // Pressed again before the next ad has loaded.
    Main().ShowRewarded5Coins();
    // No frame in between: the message is written by the call itself.
    EXPECT_EQ(LoggedInfo("Rewarded ad is not ready yet."), 1);
    Seconds(1.1f);
    ASSERT_TRUE(Main().rewardedAd5Coins);
    EXPECT_TRUE(Main().rewardedAd5Coins->CanShowAd());
}

// ---- Lifetime -----------------------------------------------------------------------------

TEST_F(AdsMainTest, LeavingWhileLoadsAreUnderWayCrashesNothingAndUnsubscribes) {
    LoadHome();
    EXPECT_EQ(Game::EventBus::showInterstitial.HandlerCount(), 1u);
    // Leaves before either load can finish; the 3 seconds then let the results arrive with their
    // component gone.
    ASSERT_TRUE(runtime.LoadSceneNow(4));
    Seconds(3.0f);
    EXPECT_EQ(Game::EventBus::showInterstitial.HandlerCount(), 0u);
    EXPECT_EQ(Game::EventBus::showInterstitialAndLoadScene.HandlerCount(), 0u);
    // Outside the home scene nobody answers: no ad and no scene change.
    Game::EventBus::showInterstitialAndLoadScene.Raise(0);
    // The raise asks for scene 0 from World, so a handler left behind would show as a change to
    // Home.
    Frames(1);
    EXPECT_EQ(SceneName(), "World");
    EXPECT_EQ(ads.Shown(), ShownAd::None);
}

TEST_F(AdsMainTest, LeavingWhileAnAdIsShownCrashesNothing) {
    LoadHome();
    Seconds(1.1f);
    Main().ShowRewarded5Coins();
    Seconds(0.2f);
    // Takes AdsMain away while its ad is still up, so the close below finds no one to pay.
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    Seconds(0.5f);
    ads.CloseShownAd();
    Seconds(2.0f);
    EXPECT_EQ(Game::Prefs::GetCoin(), 0) << "its receiver is gone";
}

}  // namespace
}  // namespace GameTest

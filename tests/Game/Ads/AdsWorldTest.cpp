// AdsWorld in the (minimal) world scene: the way home through its interstitial.

#include <string>

#include "Engine/Core/Runtime.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scripts/Ads/AdsWorld.h"
#include "Game/Scripts/World.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::FillMode;
using Engine::Advertising::ShownAd;

// Every test starts with LoadWorld, which picks how the fake ad service answers, and then tells
// the outcome from the active scene's name and the log.
class AdsWorldTest : public AdsFixture {
protected:
    AdsWorldTest() {
        runtime.RegisterScene(0, "Home", [] { Engine::Scene::Create("HomeStandIn"); });
        Game::RegisterPlayScenes(runtime, {});
    }
    // The fill mode is set before the scene loads, so that the scene's first ad request already
    // meets it. A failed ASSERT here leaves only this helper, not the calling test.
    void LoadWorld(FillMode mode = FillMode::Fill) {
        ads.SetFillMode(mode);
        ASSERT_TRUE(runtime.LoadSceneNow(4));
        Frames(1);
    }
    // Looked up again on each call because the component goes away with its scene. Use it only
    // while the world scene is loaded, as neither lookup is checked for null.
    Game::AdsWorld& Ads() { return *runtime.FindPath("Ads")->GetComponent<Game::AdsWorld>(); }
    std::string SceneName() { return runtime.ActiveSceneName(); }
};

TEST_F(AdsWorldTest, TheSceneHoldsItsAdComponentsOnAds) {
    LoadWorld();
    ASSERT_NE(runtime.FindPath("Ads"), nullptr);
    EXPECT_NE(runtime.FindPath("Ads")->GetComponent<Game::World>(), nullptr);
    EXPECT_NE(runtime.FindPath("Ads")->GetComponent<Game::AdsWorld>(), nullptr);
    EXPECT_NE(runtime.FindPath("HomeButton"), nullptr);
    EXPECT_NE(runtime.FindPath("Sound"), nullptr);
}

TEST_F(AdsWorldTest, LeavingWithNoInterstitialLogsAndGoesHomeAtOnce) {
    LoadWorld();
    // Only one frame has passed since the load, so the interstitial cannot be ready yet; the other
    // tests wait 1.1 seconds for it.
    Ads().ShowInterstitial();
    Frames(1);
    EXPECT_EQ(LoggedInfo("Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(SceneName(), "Home");
}

TEST_F(AdsWorldTest, LeavingWithOneLoadedGoesHomeWhenItCloses) {
    LoadWorld();
    Seconds(1.1f);
    Ads().ShowInterstitial();
    // Three seconds with the ad open prove that it is the closing, not a timer, that leads home.
    Seconds(3.0f);
    EXPECT_EQ(ads.Shown(), ShownAd::Interstitial);
    EXPECT_EQ(SceneName(), "World");
    ads.CloseShownAd();
    Frames(1);
    EXPECT_EQ(SceneName(), "Home");
}

TEST_F(AdsWorldTest, AFailureToOpenKeepsThePlayerAndTheNextTryGoesAtOnce) {
    LoadWorld(FillMode::FailOpen);
    Seconds(1.1f);
    Ads().ShowInterstitial();
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "World");
    EXPECT_EQ(LoggedError("Interstitial ad failed to open full screen content with error: Code: 6"), 1);
    // The ad that failed to open is not waited for again: this second call reaches Home within one
    // frame, with no ad to close.
    Ads().ShowInterstitial();
    Frames(1);
    EXPECT_EQ(SceneName(), "Home");
}

TEST_F(AdsWorldTest, AFailedLoadIsLoggedWithTheErrorText) {
    LoadWorld(FillMode::Error);
    Seconds(2.0f);
    // The count is taken after two seconds, so a second failed load within that time would raise
    // it above one.
    EXPECT_EQ(LoggedError("Interstitial ad failed to load an ad with error: Code: 2, Message: "), 1);
}

}  // namespace
}  // namespace GameTest

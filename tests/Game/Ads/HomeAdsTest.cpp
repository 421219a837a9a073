// The ad placements as wired into the real home scene: the rewarded button,
// the world button through ShowAd, BannerShow on every dialog, the banner on
// the way to a mini-game, and the crash-reporting start-up check.

#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scripts/Ads/AdsMain.h"
#include "Game/Scripts/Ads/BannerShow.h"
#include "Game/Scripts/Ads/ShowAd.h"
#include "Game/Scripts/CrashStartup.h"
#include "Game/Scripts/EventBus.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::BannerState;
using Engine::Advertising::ShownAd;

// These tests run the game's own scenes and drive them by tapping buttons, so they cover the
// wiring between components rather than one component alone.
class HomeAdsTest : public AdsFixture {
protected:
    HomeAdsTest() {
        // The check's state is static and outlives the runtime. It is cleared here against earlier
        // tests and again in the destructor for later ones, so each test sees a first start.
        Game::CrashStartup::ResetForTests();
        Game::RegisterScenes(runtime, {});
    }
    ~HomeAdsTest() override { Game::CrashStartup::ResetForTests(); }
    void LoadHome() {
        ASSERT_TRUE(runtime.LoadSceneNow(0));
        Frames(1);
    }
    // A function that returns a reference cannot use ASSERT, so a missing object throws; the test
    // framework reports that as a failure with the object's name in it.
    Engine::SceneObject& Obj(std::string_view path) {
        Engine::SceneObject* o = runtime.FindPath(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));  // test code only
        return *o;
    }
};

TEST_F(HomeAdsTest, TheRewardedButtonSitsInTheHudAndStartsInactive) {
    LoadHome();
    Engine::SceneObject& button = Obj("RewardedX5Button");
    EXPECT_EQ(button.Parent()->Name(), "Hud");
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_NE(button.GetComponent<Engine::Button>(), nullptr);
    // Compares addresses: AdsMain must refer to this very button, not just to one of the same
    // name.
    EXPECT_EQ(Obj("Ads").GetComponent<Game::AdsMain>()->buttonRewardedX5.Get(), &button);
    EXPECT_NE(Obj("Ads").GetComponent<Game::ShowAd>(), nullptr);
    // The button becomes active once the rewarded ad has had 1.1 seconds to load, so the tap below
    // only makes sense after this wait.
    Seconds(1.1f);
    EXPECT_TRUE(button.ActiveSelf());
    Tap(button);
    Seconds(0.2f);
    EXPECT_EQ(ads.Shown(), ShownAd::Rewarded);
}

TEST_F(HomeAdsTest, EveryDialogCarriesBannerShow) {
    LoadHome();
    for (const char* name : {"FoodDialog", "GameDialog", "ShopDialog", "ClothDialog", "GlassesDialog",
                             "HatDialog", "BagDialog", "Room1WallDialog", "DailyRewardDialog"})
        EXPECT_NE(Obj(name).GetComponent<Game::BannerShow>(), nullptr) << name;
}

TEST_F(HomeAdsTest, TheWorldButtonGoesThroughTheInterstitial) {
    LoadHome();
    Seconds(1.1f);
    // The world button is reached through the Game button, so the order of the two taps matters.
    Tap(Obj("Game"));
    Tap(Obj("WorldButton"));
    EXPECT_EQ(Engine::Trace::Get("showInterstitialAndLoadScene"), 1);
    Seconds(0.2f);
    EXPECT_EQ(ads.Shown(), ShownAd::Interstitial);
    // The ad is open but the scene has not changed yet; closing the ad is what releases the change
    // to World one frame later.
    EXPECT_EQ(runtime.ActiveSceneName(), "Home");
    ads.CloseShownAd();
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneName(), "World");
    EXPECT_EQ(ads.BannerCount(), 0);
}

TEST_F(HomeAdsTest, ChoosingAMiniGameRemovesTheBannerBeforeTheSceneChangesAndHomeMakesOneAgain) {
    LoadHome();
    Seconds(1.1f);
    ASSERT_EQ(ads.NewestBannerState(), BannerState::Shown);
    AdProbe& probe = MakeProbe();
    // Read through locals: the probe goes with the home scene.
    int raises = 0;
    // The -1 cannot be a banner count, so it tells an event that never came from one that found 0
    // banners.
    int bannersAtRaise = -1;
    std::string sceneAtRaise;
    // Recording inside the handler fixes the order of events: the scene name and banner count are
    // those at the moment of the raise, not after the scene change. The locals are captured by
    // reference and outlive the probe.
    probe.onEvent = [&] {
        ++raises;
        bannersAtRaise = ads.BannerCount();
        sceneAtRaise = runtime.ActiveSceneName();
    };
    // Subscribed after Banner: sees the state its handler left.
    Game::EventBus::destroyBanner.Subscribe<&AdProbe::Seen>(probe);
    Tap(Obj("Game"));
    Tap(Obj("Game1Button"));
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(bannersAtRaise, 0);
    EXPECT_EQ(sceneAtRaise, "Home");
    EXPECT_EQ(runtime.ActiveSceneName(), "Game1");
    // The first pass returns from Game1, the second from Game3, which the end of the first pass
    // opened. Each pass waits 1.1 seconds for the interstitial, taps home, gives the ad 0.2
    // seconds to open and closes it; one banner must then load again.
    for (int visit = 0; visit < 2; ++visit) {
        Seconds(1.1f);
        Tap(Obj("HomeButton"));
        Seconds(0.2f);
        ads.CloseShownAd();
        Frames(1);
        ASSERT_EQ(runtime.ActiveSceneName(), "Home");
        Seconds(1.1f);
        EXPECT_EQ(ads.BannerCount(), 1);
        EXPECT_EQ(ads.NewestBannerState(), BannerState::Shown);
        Tap(Obj("Game"));
        Tap(Obj("Game3Button"));
        EXPECT_EQ(ads.BannerCount(), 0);
    }
}

TEST_F(HomeAdsTest, TheCrashReportingCheckRunsOnceAtStartUp) {
    LoadHome();
    EXPECT_TRUE(Game::CrashStartup::Checked());
    EXPECT_NE(Obj("CrashReporting").GetComponent<Game::CrashStartup>(), nullptr);
    // No data folder in tests: the dependency status is logged as an error, once.
    EXPECT_EQ(LoggedError("CRASH: crash reporting is off"), 1);
    // Going away and back builds the home scene a second time. The log count stays at 1 because
    // the check remembers, outside the scene, that it has run.
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    LoadHome();
    EXPECT_EQ(LoggedError("CRASH: crash reporting is off"), 1);
}

}  // namespace
}  // namespace GameTest

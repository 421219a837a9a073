// Banner and BannerShow: the banner view's life, the three bus events, and
// one view at most however often its scene is left and opened again.

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Ads/Banner.h"
#include "Game/Scripts/Ads/BannerShow.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/World.h"
#include "tests/Game/Ads/AdsFixture.h"

namespace GameTest {
namespace {

using Engine::Advertising::BannerState;
using Engine::Advertising::FillMode;

// Two scenes are enough here: Home has a Banner and a dialog with BannerShow, Away has neither, so
// a view still counted in Away must have been left over from Home.
class BannerTest : public AdsFixture {
protected:
    BannerTest() {
        runtime.RegisterScene(0, "Home", [] {
            Engine::Scene::Create("Banner").AddComponent<Game::Banner>();
            Engine::SceneObject& dialog = Engine::Scene::Create("Dialog");
            dialog.AddComponent<Game::BannerShow>();
            // The dialog starts switched off because activating it hides the banner; tests switch
            // it on when they want that to happen.
            dialog.SetActive(false);
        });
        runtime.RegisterScene(1, "Away", [] { Engine::Scene::Create("World").AddComponent<Game::World>(); });
    }
    // The extra frame matters: the view does not exist until the first frame update, so
    // LoadSceneNow alone leaves the banner count at 0.
    void LoadHome() {
        ASSERT_TRUE(runtime.LoadSceneNow(0));
        Frames(1);
    }
    Engine::SceneObject& Dialog() { return *runtime.FindPath("Dialog"); }
    Game::BannerShow& Show() { return *Dialog().GetComponent<Game::BannerShow>(); }
    BannerState State() const { return ads.NewestBannerState(); }
};

TEST_F(BannerTest, TheViewIsCreatedAtTheFirstFrameUpdateAndShowsItselfOnceLoaded) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    EXPECT_EQ(ads.BannerCount(), 0);
    Frames(1);
    EXPECT_EQ(ads.BannerCount(), 1);
    EXPECT_EQ(State(), BannerState::Loading);
    Seconds(1.1f);
    EXPECT_EQ(State(), BannerState::Shown);
}

TEST_F(BannerTest, HideRaisedWhileTheSceneIsStillOpeningHasNoEffect) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    // No view exists at this point, and the request is not remembered: 1.2 seconds cover the first
    // frame and the load, after which the banner shows as usual.
    Game::EventBus::hideBanner.Raise();
    Seconds(1.2f);
    EXPECT_EQ(State(), BannerState::Shown);
}

TEST_F(BannerTest, EachActivationOfAViewHidesTheBannerAndShowBannerBringsItBack) {
    LoadHome();
    Seconds(1.1f);
    // The second round proves that hiding is tied to each activation and not just to the first
    // one.
    for (int round = 0; round < 2; ++round) {
        Dialog().SetActive(true);
        EXPECT_EQ(State(), BannerState::Hidden);
        Dialog().SetActive(false);
        EXPECT_EQ(State(), BannerState::Hidden) << "closing alone does not show it";
        Show().ShowBanner();
        EXPECT_EQ(State(), BannerState::Shown);
    }
    // One raise for each of the two activations; closing the dialog adds none.
    EXPECT_EQ(Engine::Trace::Get("hideBanner"), 2);
}

TEST_F(BannerTest, AfterDestroyShowHideAndDestroyDoNothing) {
    LoadHome();
    Seconds(1.1f);
    // The call goes through a component on the inactive dialog, which works because it is a direct
    // call and needs no frame update.
    Show().DestroyBanner();
    EXPECT_EQ(ads.BannerCount(), 0);
    Game::EventBus::destroyBanner.Raise();
    Game::EventBus::showBanner.Raise();
    Game::EventBus::hideBanner.Raise();
    // The wait gives a view that one of these events had wrongly created time to load and be
    // noticed.
    Seconds(1.1f);
    EXPECT_EQ(ads.BannerCount(), 0);
    EXPECT_EQ(State(), BannerState::None);
}

TEST_F(BannerTest, LeavingTheSceneRemovesItsViewSoReturningMakesOneNotTwo) {
    // Three visits, because a leftover view or subscription would add up: the count would be 2 on
    // the second visit instead of 1.
    for (int visit = 0; visit < 3; ++visit) {
        LoadHome();
        Seconds(1.1f);
        EXPECT_EQ(ads.BannerCount(), 1);
        EXPECT_EQ(State(), BannerState::Shown);
        ASSERT_TRUE(runtime.LoadSceneNow(1));  // no destroyBanner on this way out
        EXPECT_EQ(ads.BannerCount(), 0);
        // The bus outlives the scene, so a handler still subscribed here would belong to a
        // component of the scene just left.
        EXPECT_EQ(Game::EventBus::showBanner.HandlerCount(), 0u);
        EXPECT_EQ(Game::EventBus::hideBanner.HandlerCount(), 0u);
        EXPECT_EQ(Game::EventBus::destroyBanner.HandlerCount(), 0u);
    }
}

TEST_F(BannerTest, LeavingBeforeTheViewExistsOrWhileItLoadsLeavesNoView) {
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    // First moment: the scene closes between loading and its first frame, so the pending creation
    // must not happen later.
    ASSERT_TRUE(runtime.LoadSceneNow(1));  // before its first frame update
    Seconds(2.0f);
    EXPECT_EQ(ads.BannerCount(), 0);
    LoadHome();  // view created, load under way
    // Second moment: the view exists but its load has not finished. The two seconds that follow
    // outlast the load, so a late result would show if it brought the view back.
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    Seconds(2.0f);
    EXPECT_EQ(ads.BannerCount(), 0);
}

TEST_F(BannerTest, TheWorldControlRemovesTheBanner) {
    LoadHome();
    Seconds(1.1f);
    Engine::BuildScope scope;
    // Home has no World of its own, so one is added next to the banner. The test links the two in
    // no way, yet the call must remove the view.
    auto& world = runtime.CreateObject("World").AddComponent<Game::World>();
    world.DestroyBanner();
    EXPECT_EQ(ads.BannerCount(), 0);
}

TEST_F(BannerTest, WithNoFillTheBannerNeverShows) {
    // Set before LoadHome, since the first frame there already creates the view and starts its
    // load.
    ads.SetFillMode(FillMode::NoFill);
    LoadHome();
    Seconds(3.0f);
    EXPECT_NE(State(), BannerState::Shown);
    Game::EventBus::showBanner.Raise();
    EXPECT_NE(State(), BannerState::Shown);
    EXPECT_EQ(LoggedError(""), 0) << "banner failures are not logged";
}

}  // namespace
}  // namespace GameTest

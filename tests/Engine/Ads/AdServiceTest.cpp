// The advertising SDK as game components use it: latency in game time, fill
// modes, show-once, receivers that go away, and the runner's controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Ads/AdService.h"
#include "Engine/Ads/AdsSdk.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"

namespace {

using namespace Engine;
using namespace Engine::Advertising;

// Events seen by receivers, kept outside them so they survive their receiver.
std::vector<std::string> gEvents;

// Stamps each event with the frame in which it was noted, so one comparison of gEvents checks the
// order, the count and the timing. A note made in frame 61 reads "loaded@61".
void Note(const std::string& what) {
    gEvents.push_back(what + "@" + std::to_string(Time::FrameCount()));
}

// A component that keeps its ad handles and reports each callback through Note. The handlers take
// the receiver as an argument and capture nothing, so whether a call may still reach the component
// is left to the service.
class Receiver : public Behaviour {
public:
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;

    // Attaches the three full-screen handlers inside the load callback, before a test can get hold
    // of the ad through the member, so no event can come ahead of its handler.
    void LoadInterstitial() {
        InterstitialAd::Load("interstitial-unit", AdRequest{}, *this,
                             [](Receiver& self, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                                 if (error || !ad) {
                                     // An answer without an ad need not carry an error: no fill
                                     // arrives as two nulls and is noted as "load-failed:none".
                                     Note(std::string("load-failed:") + (error ? error->ToString() : "none"));
                                     return;
                                 }
                                 Note("loaded");
                                 // Keeps the ad alive after the callback returns; tests take it
                                 // from here to show it. It stays null while no load has
                                 // succeeded.
                                 self.interstitial = ad;
                                 ad->OnFullScreenContentOpened(self, [](Receiver&) { Note("opened"); });
                                 ad->OnFullScreenContentClosed(self, [](Receiver& me) {
                                     Note("closed");
                                     // As the game does: drop the ad from inside its own handler.
                                     me.interstitial->Destroy();
                                     me.interstitial.reset();
                                 });
                                 ad->OnFullScreenContentFailedToOpen(self, [](Receiver&, const AdError& e) {
                                     // The code is part of the note, which sets this failure apart
                                     // from the rewarded ad's plain "failed-to-open".
                                     Note("failed-to-open:" + std::to_string(e.code));
                                 });
                             });
    }

    // Unlike the interstitial, a closed rewarded ad is not dropped here. Its handle stays in the
    // member until the next successful load replaces it.
    void LoadRewarded() {
        RewardedAd::Load("rewarded-unit", AdRequest{}, *this,
                         [](Receiver& self, std::shared_ptr<RewardedAd> ad, const AdError* error) {
                             if (error || !ad) {
                                 Note("load-failed");
                                 return;
                             }
                             Note("loaded");
                             self.rewarded = ad;
                             ad->OnFullScreenContentOpened(self, [](Receiver&) { Note("opened"); });
                             ad->OnFullScreenContentClosed(self, [](Receiver&) { Note("closed"); });
                             ad->OnFullScreenContentFailedToOpen(
                                 self, [](Receiver&, const AdError&) { Note("failed-to-open"); });
                         });
    }
};

class AdServiceTest : public ::testing::Test {
protected:
    // gEvents and the log are shared by the whole test program, so they are emptied first. The
    // runtime must exist before the service, which is built on a reference to it.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        gEvents.clear();
        runtime = std::make_unique<Runtime>();
        ads = std::make_unique<AdService>(*runtime);
        object = &runtime->CreateObject("Ads");
        receiver = &object->AddComponent<Receiver>();
    }
    void TearDown() override {
        // The service goes before the runtime it was built on.
        ads.reset();
        runtime.reset();
        Log::SetEcho(true);
    }
    // At the default step, 60 frames make one second of game time. A load made between frames
    // therefore needs 61 to reach its receiver: 60 to fall due and one more to be delivered.
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) runtime->Frame(dt);
    }
    // Uses up one frame, which counts in the frame numbers a test expects afterwards.
    void DestroyReceiver() {
        runtime->Destroy(*object);
        Frames(1);  // the flush at the end of the frame frees it
        receiver = nullptr;
    }
    static std::string At(const std::string& what, uint64_t frame) {
        return what + "@" + std::to_string(frame);
    }

    // Declared before the service so that, even without TearDown, reverse destruction would free
    // the service first.
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AdService> ads;
    // Neither pointer owns anything. Both belong to the current runtime and must be fetched again
    // when it is replaced, as the restart test does.
    SceneObject* object = nullptr;
    Receiver* receiver = nullptr;
};

// ---- Latency: exactly 1 s of game time, in the frame it falls due -------------------------

struct LatencyCase {
    float dt;
    // Counted from the request, not from the start of the test. With 0.3 s steps it is 4: three
    // frames give 0.9 s, the fourth 1.2 s.
    int framesToDue;  // frame in which 1 s of game time is reached
};

class AdLatencyTest : public AdServiceTest, public ::testing::WithParamInterface<LatencyCase> {};

// Separates the frame in which the answer is queued from the frame in which game code sees it.
// With dt 0.3 the request follows frame 3, frames 4 to 6 stay quiet, frame 7 queues the answer and
// frame 8 delivers it, which is 3 + 4 + 1.
TEST_P(AdLatencyTest, LoadIsAnsweredInTheFrameOneSecondOfGameTimeIsReached) {
    const auto [dt, due] = GetParam();
    Frames(3, dt);  // the request does not start at time 0
    receiver->LoadInterstitial();
    Frames(due - 1, dt);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 0u) << "answered early";
    Frames(1, dt);
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 1u) << "not answered in the frame it fell due";
    EXPECT_TRUE(gEvents.empty()) << "game code sees it at the next frame update";
    Frames(1, dt);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("loaded", 3 + due + 1)}));
}

// The first three steps add up to one second on a whole frame, where a rounding error in the
// summed time would show as an answer one frame off. The last one steps past the second.
INSTANTIATE_TEST_SUITE_P(FrameTimes, AdLatencyTest,
                         ::testing::Values(LatencyCase{1.0f / 60.0f, 60}, LatencyCase{0.02f, 50},
                                           LatencyCase{0.1f, 10}, LatencyCase{0.3f, 4}));

// Latency follows game time, so neither the number of frames nor the real time they take may bring
// the answer closer.
TEST_F(AdServiceTest, FramesThatMoveNoTimeAnswerNothing) {
    receiver->LoadInterstitial();
    Frames(500, 0.0f);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(AdServiceTest, QueuedActionRunsAtTheNextFrameUpdateAndStartsLoadsThere) {
    AdsSdk::RunOnMainThread(*receiver, [](Receiver& self) {
        Note("queued");
        self.LoadInterstitial();
    });
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("queued", 1)}));
    Frames(60);  // requested at frame 1's start (t = 0): due in frame 60, seen in frame 61
    EXPECT_EQ(gEvents.back(), At("loaded", 61));
}

// The note comes in frame 2, one frame later than an action given to RunOnMainThread before frame
// 1, and never from inside the call itself.
TEST_F(AdServiceTest, InitializeCompletesAtAFrameUpdate) {
    AdsSdk::Initialize(*receiver, [](Receiver&) { Note("initialised"); });
    EXPECT_TRUE(gEvents.empty());
    Frames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("initialised", 2)}));
}

// ---- Fill modes ---------------------------------------------------------------------

struct FillCase {
    FillMode mode;
    std::vector<std::string> events;  // without frame numbers
};

class AdFillTest : public AdServiceTest, public ::testing::WithParamInterface<FillCase> {};

// The show part runs just for modes that deliver an ad; the failing ones leave the member null and
// go straight to the comparison.
TEST_P(AdFillTest, EachModeAnswersLoadsAndShowsAsSet) {
    ads->SetFillMode(GetParam().mode);
    receiver->LoadInterstitial();
    Frames(61);
    if (receiver->interstitial) {
        // Holds for FailOpen too: such an ad loads normally and fails only once it is shown.
        EXPECT_TRUE(receiver->interstitial->CanShowAd());
        receiver->interstitial->Show();
        // Opening is told 0.1 s after the show, at the seventh frame, so ten frames are enough to
        // see it before the close.
        Frames(10);
        // In FailOpen mode nothing is on screen by now, so the result is not checked.
        ads->CloseShownAd();
        Frames(1);
    }
    std::vector<std::string> seen;
    // Cuts off the frame stamp, since this test compares order and content alone.
    for (const std::string& e : gEvents) seen.push_back(e.substr(0, e.find('@')));
    EXPECT_EQ(seen, GetParam().events);
    EXPECT_EQ(ads->Shown(), ShownAd::None);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdFillTest,
    ::testing::Values(FillCase{FillMode::Fill, {"loaded", "opened", "closed"}},
                      FillCase{FillMode::NoFill, {"load-failed:none"}},
                      FillCase{
                          FillMode::Error,
                          {"load-failed:Code: 2, Message: Network error: the ad server did not answer."}},
                      FillCase{FillMode::FailOpen, {"loaded", "failed-to-open:6"}}));

// A mode's name must parse back to the same mode, and an unknown name must give an empty result
// instead of some default mode.
TEST(AdFillMode, NamesRoundTrip) {
    for (FillMode mode : {FillMode::Fill, FillMode::NoFill, FillMode::Error, FillMode::FailOpen})
        EXPECT_EQ(ParseFillMode(FillModeName(mode)), mode);
    EXPECT_FALSE(ParseFillMode("sometimes").has_value());
}

// ---- Showing ----------------------------------------------------------------------------

TEST_F(AdServiceTest, AnAdShowsOnceAndGameTimeRunsWhileItIsShown) {
    receiver->LoadInterstitial();
    Frames(61);
    // A handle of the test's own is needed: the closed handler destroys the ad and clears the
    // receiver's member, yet the ad is used again below.
    std::shared_ptr<InterstitialAd> ad = receiver->interstitial;
    ASSERT_TRUE(ad);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(ads->Shown(), ShownAd::Interstitial);
    const double before = Time::Elapsed();
    Frames(30);
    EXPECT_GT(Time::Elapsed(), before);
    ad->Show();  // ignored
    // Shown after frame 61, the ad reaches 0.1 s in frame 67, six frames on, and the handler runs
    // at the next update, 68. The second Show adds no event.
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{At("loaded", 61), At("opened", 68)}));  // 0.1 s after the show
    ASSERT_TRUE(ads->CloseShownAd());
    Frames(1);
    // Frame 61 plus the 30 frames on screen is 91, so the close is told at 92.
    EXPECT_EQ(gEvents.back(), At("closed", 92));
    EXPECT_FALSE(ad->CanShowAd());
    // By now the ad has been both shown and destroyed. Showing it again must neither put it on
    // screen nor add a fourth event.
    ad->Show();
    Frames(30);
    EXPECT_EQ(ads->Shown(), ShownAd::None);
    EXPECT_EQ(gEvents.size(), 3u);
    // With nothing on screen there is nothing to close, which the result reports.
    EXPECT_FALSE(ads->CloseShownAd());
}

// The screen is free at once, while the receiver hears of it at the next update. The 30 frames run
// well past the 0.1 s mark and prove that no late "opened" follows.
TEST_F(AdServiceTest, FailShownAdBeforeItOpenedSendsOnlyFailedToOpen) {
    receiver->LoadInterstitial();
    Frames(61);
    receiver->interstitial->Show();
    ASSERT_TRUE(ads->FailShownAd());
    EXPECT_EQ(ads->Shown(), ShownAd::None);
    Frames(30);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("loaded", 61), At("failed-to-open:6", 62)}));
}

// A close does not wait out the 0.1 s before the opening is told. Both events arrive in frame 62,
// still in order, so a receiver never sees a close without its opening.
TEST_F(AdServiceTest, CloseBeforeTheOpeningWasToldSendsOpenedThenClosed) {
    receiver->LoadInterstitial();
    Frames(61);
    receiver->interstitial->Show();
    ads->CloseShownAd();
    Frames(30);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("loaded", 61), At("opened", 62), At("closed", 62)}));
}

// Runs twice on the same service: once past the countdown, once closed after a second. Closing
// early costs the reward but still sends "closed".
TEST_F(AdServiceTest, RewardedAdEarnsAfterTheCountdownAndMayBeClosedEarly) {
    for (bool watchAll : {true, false}) {
        gEvents.clear();
        receiver->LoadRewarded();
        Frames(61);
        ASSERT_TRUE(receiver->rewarded);
        receiver->rewarded->Show(*receiver, [](Receiver&, const Reward& reward) {
            Note("reward:" + std::to_string(reward.amount) + " " + reward.type);
        });
        EXPECT_TRUE(ads->Overlay().card.canClose) << "a rewarded ad closes at any time";
        // 301 frames are just over 5 s, enough to earn the reward; 60 frames are 1 s, too few.
        Frames(watchAll ? 301 : 60);
        EXPECT_EQ(ads->Overlay().card.rewardEarned, watchAll);
        EXPECT_TRUE(ads->TapClose());
        Frames(1);
        std::vector<std::string> seen;
        for (const std::string& e : gEvents) seen.push_back(e.substr(0, e.find('@')));
        if (watchAll) {
            // The reward must reach the receiver before the close, so a closed handler can already
            // count on it.
            EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "reward:10 coins", "closed"}));
        } else {
            EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "closed"}));
        }
    }
}

TEST_F(AdServiceTest, InterstitialClosesByTapOnlyAfterItsCountdown) {
    receiver->LoadInterstitial();
    Frames(61);
    receiver->interstitial->Show();
    Frames(60);
    // A snapshot: it does not follow later frames, which is why Overlay is called afresh further
    // down.
    AdOverlay overlay = ads->Overlay();
    EXPECT_TRUE(overlay.card.shown);
    EXPECT_FALSE(overlay.card.rewarded);
    // One second of a five-second countdown has passed.
    EXPECT_NEAR(overlay.card.countdown, 4.0f, 0.01f);
    // A tap is refused during the countdown. CloseShownAd, the runner's control, has no such limit
    // and closes after half a second in another test.
    EXPECT_FALSE(ads->TapClose());
    // Brings the total to 301 frames, one past the 300 that make 5 s, so rounding in the summed
    // time cannot decide the result.
    Frames(241);
    EXPECT_TRUE(ads->Overlay().card.canClose);
    EXPECT_TRUE(ads->TapClose());
    EXPECT_FALSE(ads->Overlay().card.shown);
}

// Four shows over three promos check both the order and the wrap back to the first.
TEST_F(AdServiceTest, EachShowPromotesTheNextPartOfTheGame) {
    ads->SetPromos({{AdOverlay::Promo::MiniGames, "Play", "Play body", "Play strip"},
                    {AdOverlay::Promo::Wardrobe, "Dress", "Dress body", "Dress strip"},
                    {AdOverlay::Promo::World, "Walk", "Walk body", "Walk strip"}});
    std::vector<AdOverlay::Promo> promos;
    for (int i = 0; i < 4; ++i) {
        receiver->LoadInterstitial();
        Frames(61);
        // The previous round's closed handler cleared the member, so a handle here comes from this
        // round's load.
        ASSERT_TRUE(receiver->interstitial);
        receiver->interstitial->Show();
        // The promo is already chosen when Show returns; no frame has run since.
        const AdOverlay overlay = ads->Overlay();
        EXPECT_FALSE(overlay.card.title.empty());
        promos.push_back(overlay.card.promo);
        ads->CloseShownAd();
        Frames(1);  // the closed handler drops the ad
    }
    EXPECT_EQ(promos, (std::vector<AdOverlay::Promo>{AdOverlay::Promo::MiniGames, AdOverlay::Promo::Wardrobe,
                                                     AdOverlay::Promo::World, AdOverlay::Promo::MiniGames}));
}

// Both ads load side by side; the limit applies to showing. The later one fails and leaves the
// first on screen.
TEST_F(AdServiceTest, ASecondFullScreenAdCannotOpenOverTheFirst) {
    receiver->LoadInterstitial();
    receiver->LoadRewarded();
    Frames(61);
    receiver->interstitial->Show();
    receiver->rewarded->Show();
    Frames(10);
    EXPECT_EQ(ads->Shown(), ShownAd::Interstitial);
    // Without a code this note can come only from the rewarded ad. Being last, it also comes after
    // the interstitial's "opened".
    EXPECT_EQ(gEvents.back().substr(0, gEvents.back().find('@')), "failed-to-open");
}

// ---- Receivers that are gone ------------------------------------------------------------

TEST_F(AdServiceTest, LoadAnsweredAfterTheReceiverIsGoneDoesNothing) {
    receiver->LoadInterstitial();
    receiver->LoadRewarded();
    // Due in the very frame that DestroyReceiver runs, ahead of the flush at its end. The empty
    // event list thus shows that a receiver marked for destruction already counts as gone.
    AdsSdk::RunOnMainThread(*receiver, [](Receiver&) { Note("queued"); });
    DestroyReceiver();
    // Twice the load latency, so both answers have fallen due.
    Frames(120);
    EXPECT_TRUE(gEvents.empty());
}

// The service itself keeps an ad alive while it is on screen. Its "opened" and "closed" have no
// receiver left and are dropped, which leaves the load as the sole event.
TEST_F(AdServiceTest, AShownAdOutlivesItsReceiverAndStaysClosable) {
    receiver->LoadInterstitial();
    Frames(61);
    receiver->interstitial->Show();
    DestroyReceiver();  // drops the last handle while the ad is on screen
    EXPECT_EQ(ads->Shown(), ShownAd::Interstitial);
    Frames(30);
    EXPECT_TRUE(ads->CloseShownAd());
    Frames(2);
    EXPECT_EQ(ads->Shown(), ShownAd::None);
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("loaded", 61)}));
}

// Once the service is gone, calls on its handles must do nothing instead of reaching into it.
TEST_F(AdServiceTest, HandlesOutlivingTheServiceAreInert) {
    receiver->LoadInterstitial();
    Frames(61);
    std::shared_ptr<InterstitialAd> ad = receiver->interstitial;
    std::shared_ptr<BannerView> banner = BannerView::Create("banner-unit", AdSize::Banner, AdPosition::Top);
    receiver->LoadInterstitial();
    Frames(60);   // the answer is queued for the next frame update...
    ads.reset();  // ...but the service goes first
    Frames(2);
    // Just the first load was told; the second answer, though already queued, is discarded along
    // with its service.
    EXPECT_EQ(gEvents.size(), 1u);
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    ad->Destroy();
    banner->LoadAd(AdRequest{});
    banner->Destroy();
}

// Each round stops halfway through the latency with two loads pending. An answer leaking from a
// discarded round would appear as an extra event at the end.
TEST_F(AdServiceTest, ServiceShutsDownWithWorkInFlightAndARuntimeCanStartAgain) {
    for (int round = 0; round < 3; ++round) {
        receiver->LoadInterstitial();
        receiver->LoadRewarded();
        Frames(30);
        ads.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        ads = std::make_unique<AdService>(*runtime);
        object = &runtime->CreateObject("Ads");
        receiver = &object->AddComponent<Receiver>();
    }
    receiver->LoadInterstitial();
    Frames(61);
    // Frame numbers start over with a new runtime, so this reads 61 and not 151.
    EXPECT_EQ(gEvents, (std::vector<std::string>{At("loaded", 61)}));
}

// No latency applies without a service: the failure arrives within a single frame. The fixture is
// not used because it would create one, so the log and events are prepared by hand.
TEST(AdWithoutService, LoadFailsWithAnErrorAndALogLine) {
    Log::SetEcho(false);
    Log::Clear();
    gEvents.clear();
    {
        Runtime runtime;
        Receiver& r = runtime.CreateObject("Ads").AddComponent<Receiver>();
        r.LoadInterstitial();
        runtime.Frame(1.0f / 60.0f);
        ASSERT_EQ(gEvents.size(), 1u);
        EXPECT_NE(gEvents[0].find("load-failed:Code: 0"), std::string::npos);
    }
    ASSERT_FALSE(Log::Lines().empty());
    // rfind with position 0 matches at the start of the text alone, making this a prefix check.
    EXPECT_EQ(Log::Lines()[0].text.rfind("ADS: ", 0), 0u);
    Log::SetEcho(true);
}

// ---- Banner -----------------------------------------------------------------------------

TEST_F(AdServiceTest, BannerLoadsShowsItselfHidesAndStaysUntilDestroyed) {
    EXPECT_EQ(ads->NewestBannerState(), BannerState::None);
    std::shared_ptr<BannerView> first = BannerView::Create("banner-unit", AdSize::Banner, AdPosition::Top);
    first->LoadAd(AdRequest{});
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Loading);
    EXPECT_FALSE(ads->Overlay().banner.shown);
    // One frame fewer than for full-screen ads: the banner changes state in the frame its load
    // falls due, with no receiver to wait for.
    Frames(60);
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Shown);
    EXPECT_TRUE(ads->Overlay().banner.shown);
    first->Hide();
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Hidden);
    first->Show();
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Shown);

    // Dropping the handle is not Destroy.
    first.reset();  // the view stays on screen
    EXPECT_EQ(ads->BannerCount(), 1);
    std::shared_ptr<BannerView> second = BannerView::Create("banner-unit", AdSize::Banner, AdPosition::Top);
    second->LoadAd(AdRequest{});
    EXPECT_EQ(ads->BannerCount(), 2);
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Loading);
    second->Destroy();
    second->Destroy();  // a second destroy does nothing
    second->Show();
    EXPECT_EQ(ads->BannerCount(), 1);
    // With the second banner gone, the newest is again the first, still shown although no handle
    // to it is left.
    EXPECT_EQ(ads->NewestBannerState(), BannerState::Shown);
}

// A failed banner still exists, so its state is Hidden and not None. Destroying it each round
// keeps the newest state that of the mode under test.
TEST_F(AdServiceTest, BannerThatFailsToLoadDoesNotShow) {
    for (FillMode mode : {FillMode::NoFill, FillMode::Error}) {
        ads->SetFillMode(mode);
        std::shared_ptr<BannerView> banner =
            BannerView::Create("banner-unit", AdSize::Banner, AdPosition::Top);
        banner->LoadAd(AdRequest{});
        Frames(61);
        EXPECT_EQ(ads->NewestBannerState(), BannerState::Hidden);
        EXPECT_FALSE(ads->Overlay().banner.shown);
        banner->Destroy();
    }
    EXPECT_TRUE(gEvents.empty());
}

}  // namespace

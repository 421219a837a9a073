/*
 * Turns answers from the ad network into main-thread callbacks, and reads the network's screen
 * state for the renderer and the runner. A request started here gets an id, and its callback waits
 * in a map under that id. The answering event passes through the sink and the main-thread queue to
 * DispatchFromQueue, which takes the callback out and runs it. Events for an ad already handed out
 * find it through a weak reference instead. Queued events and ad objects hold a serial rather than
 * a pointer, so they do nothing once the service is gone.
 */
#include "Engine/Ads/AdService.h"

#include <algorithm>
#include <cassert>

#include "Engine/Ads/FullScreenAd.h"
#include "Engine/Ads/InterstitialAd.h"
#include "Engine/Ads/RewardedAd.h"
#include "Engine/Core/FramePacing.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"

namespace Engine::Advertising {

AdService* AdService::current_ = nullptr;
// Starts at 1, so serial 0, which an inert BannerView carries, matches no service.
uint64_t AdService::nextSerial_ = 1;

namespace {
// The network thread's sink: hand the event to the main thread. It captures
// only the service's serial, so an event queued before the service went is dropped.
AdNetwork::Sink MakeSink(uint64_t serial) {
    return [serial](AdEvent event) {
        MainThreadExecutor::Enqueue([serial, event = std::move(event)]() mutable {
            if (AdService* service = AdService::Find(serial)) service->DispatchFromQueue(event);
        });
    };
}

}  // namespace

// serial_ is declared before network_, so it is already set when MakeSink copies it.
AdService::AdService(Runtime& runtime, FillMode mode)
    : runtime_(&runtime), serial_(nextSerial_++), mode_(mode), network_(MakeSink(serial_)) {
    assert(!current_ && "one AdService at a time");
    current_ = this;
    runtime.AddSystem(this);
}

AdService::~AdService() {
    // NOTE: the Runtime must still exist; a new one at the same address would
    // simply not know this system.
    if (Runtime::Exists() && &Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
    if (current_ == this) current_ = nullptr;
}

AdService* AdService::Current() {
    return current_;
}

// Comparing serials keeps an ad or event of an earlier service from reaching a later one.
AdService* AdService::Find(uint64_t serial) {
    return current_ && current_->serial_ == serial ? current_ : nullptr;
}

double AdService::Now() const {
    return runtime_->Elapsed();
}

void AdService::OnFrameEnd() {
    // Answers handed over here are only queued, so their entries stay in the maps and the wake-up
    // below also covers the frame that delivers them.
    network_.Pump(Now());
    // The pacing: an answer still due comes in game time; look again shortly.
    if (!loads_.empty() || !inits_.empty()) FrameActivity::WakeIn(kPendingPoll);
}

// With the AdOverlay constants the button covers x 930 to 1040 and y 40 to 150, edges included.
void AdService::OnLayerTap(glm::vec2 p) {
    if (p.x >= AdOverlay::kCloseX && p.x <= AdOverlay::kCloseX + AdOverlay::kCloseSize &&
        p.y >= AdOverlay::kCloseY && p.y <= AdOverlay::kCloseY + AdOverlay::kCloseSize)
        TapClose();
}

// ---- Requests -------------------------------------------------------------------

void AdService::StartInitialize(std::function<void()> onComplete) {
    // Storing the callback after the request is in time, since the answer is dispatched later on
    // this same thread.
    const uint64_t request = network_.Initialize(Now());
    if (onComplete) inits_.emplace(request, std::move(onComplete));
}

void AdService::StartLoad(AdFormat format, const std::string& adUnitId, LoadCallback callback) {
    const uint64_t request = network_.Load(format, adUnitId, mode_, Now());
    loads_.emplace(request, PendingLoad{format, std::move(callback)});
}

void AdService::Forget(uint64_t ad) {
    handles_.erase(ad);
    network_.Release(ad);
}

// ---- Events, on the main thread ---------------------------------------------------

void AdService::DispatchFromQueue(AdEvent& event) {
    switch (event.kind) {
        case AdEvent::Kind::Initialized: {
            auto it = inits_.find(event.request);
            if (it == inits_.end()) return;
            // Moved out and erased before the call: the callback may start another request, and
            // inserting into the map can invalidate the iterator. Loads below do the same.
            std::function<void()> done = std::move(it->second);
            inits_.erase(it);
            done();
            return;
        }
        case AdEvent::Kind::Loaded:
        case AdEvent::Kind::FailedToLoad: {
            auto it = loads_.find(event.request);
            if (it == loads_.end()) {
                // No handle will be made for this ad, so no Forget would follow; it is released
                // here instead.
                if (event.ad) network_.Release(event.ad);
                return;
            }
            PendingLoad load = std::move(it->second);
            loads_.erase(it);
            std::shared_ptr<FullScreenAd> ad;
            if (event.kind == AdEvent::Kind::Loaded) {
                // The class must match the requested format, because InterstitialAd::Load
                // downcasts the pointer without a run-time check.
                if (load.format == AdFormat::Rewarded) {
                    ad = std::make_shared<RewardedAd>(FullScreenAd::Key{}, serial_, event.ad);
                } else {
                    ad = std::make_shared<InterstitialAd>(FullScreenAd::Key{}, serial_, event.ad);
                }
                // Held weakly, so the map does not keep an ad alive that the game has dropped.
                handles_[event.ad] = ad;
            }
            // A receiver that is gone ignores the answer; the ad then goes with `ad`.
            load.callback(ad, event.error ? &*event.error : nullptr);
            return;
        }
        default: {
            auto it = handles_.find(event.ad);
            if (it == handles_.end()) return;
            // Keeps the ad alive while its handlers run (they may drop it).
            if (std::shared_ptr<FullScreenAd> ad = it->second.lock()) ad->Deliver(event);
            return;
        }
    }
}

// ---- Runner and front end controls ----------------------------------------------------

ShownAd AdService::Shown() const {
    const AdScreen screen = network_.Screen();
    if (!screen.shownAd) return ShownAd::None;
    return screen.shownFormat == AdFormat::Rewarded ? ShownAd::Rewarded : ShownAd::Interstitial;
}

bool AdService::CloseShownAd() {
    return network_.CloseShown(Now());
}

bool AdService::FailShownAd() {
    return network_.FailShown(Now());
}

bool AdService::TapClose() {
    // Asks Overlay, so the button obeys the same rule the renderer draws. With no ad up, canClose
    // keeps its default of false.
    if (!Overlay().card.canClose) return false;
    return CloseShownAd();
}

int AdService::BannerCount() const {
    return network_.Screen().bannerCount;
}

BannerState AdService::NewestBannerState() const {
    const AdScreen screen = network_.Screen();
    if (!screen.newestBanner) return BannerState::None;
    // Tested before visibility, so a banner still loading reports Loading whatever its visible
    // flag says.
    if (screen.newestBannerLoading) return BannerState::Loading;
    return screen.newestBannerVisible ? BannerState::Shown : BannerState::Hidden;
}

// The promo texts in the result are views into promos_, so they must not be used after SetPromos
// or once the service is gone.
AdOverlay AdService::Overlay() const {
    const AdScreen screen = network_.Screen();
    AdOverlay overlay;
    if (screen.shownAd) {
        AdOverlay::Card& card = overlay.card;
        card.shown = true;
        card.rewarded = screen.shownFormat == AdFormat::Rewarded;
        if (!promos_.empty()) {
            // The same ad keeps its promo from frame to frame: with 3 promos, serials 3, 4 and 5
            // pick entries 0, 1 and 2.
            const AdOverlay::PromoText& promo = promos_[screen.shownSerial % promos_.size()];
            card.promo = promo.kind;
            card.title = promo.title;
            card.body = promo.body;
        }
        card.badge = card.rewarded ? "Rewarded ad" : "Ad";
        const double left = AdNetwork::kCountdown - (Now() - screen.shownAt);
        card.countdown = static_cast<float>(std::max(0.0, left));
        card.rewardEarned = screen.rewardEarned;
        // Compares the unclamped time with a small tolerance, so rounding in the subtraction does
        // not hold the button back when the countdown ends.
        card.canClose = card.rewarded || left <= AdNetwork::kEpsilon;
    }
    if (screen.newestBanner && screen.newestBannerVisible) {
        overlay.banner.shown = true;
        if (!promos_.empty()) overlay.banner.text = promos_[screen.newestBanner % promos_.size()].strip;
    }
    return overlay;
}

}  // namespace Engine::Advertising

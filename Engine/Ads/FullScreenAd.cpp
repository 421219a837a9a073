/*
 * Keeps the handlers of one full-screen ad and runs them when the service delivers its events.
 * StartLoad asks the running service for an ad, ShowAd starts it on the network, and Deliver later
 * calls the handlers. The service is looked up by serial on each use, so an ad that outlives it
 * can no longer be shown.
 */
#include "Engine/Ads/FullScreenAd.h"

#include "Engine/Ads/AdNetwork.h"
#include "Engine/Ads/AdService.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"

namespace Engine::Advertising {

FullScreenAd::FullScreenAd(Key, uint64_t service, uint64_t ad) : service_(service), ad_(ad) {}

FullScreenAd::~FullScreenAd() {
    if (AdService* service = AdService::Find(service_)) service->Forget(ad_);
}

bool FullScreenAd::CanShowAd() const {
    AdService* service = AdService::Find(service_);
    return service && !destroyed_ && service->Network().CanShow(ad_);
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    // Deliver tests this flag before each handler, so the rest of its copied list is skipped when
    // a handler destroys the ad.
    destroyed_ = true;
    opened_.clear();
    closed_.clear();
    failed_.clear();
    onReward_ = nullptr;
    if (AdService* service = AdService::Find(service_)) service->Network().Destroy(ad_);
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
    AdService* service = AdService::Find(service_);
    if (!service || destroyed_ || !service->Network().Show(ad_, service->GetFillMode(), service->Now())) {
        Log::Error("ADS: show ignored: the ad is destroyed or was already shown");
        return;
    }
    // Stored only once the network accepts the show, so a refused second call leaves the first
    // reward handler in place.
    onReward_ = std::move(onReward);
}

void FullScreenAd::StartLoad(AdFormat format, const std::string& adUnitId, LoadCallback callback) {
    if (AdService* service = AdService::Current()) {
        service->StartLoad(format, adUnitId, std::move(callback));
        return;
    }
    Log::Error("ADS: no ad service is running; the load fails");
    // Queued rather than called here, so the caller gets the failure after StartLoad returns, as
    // with a network answer. The error lives only during the callback.
    MainThreadExecutor::Enqueue([callback = std::move(callback)] {
        const AdError error{AdError::kInternalError, "The ad service is not running."};
        callback(nullptr, &error);
    });
}

void FullScreenAd::Deliver(const AdEvent& event) {
    if (destroyed_) return;
    // Copies: a handler may destroy this ad or add handlers.
    switch (event.kind) {
        case AdEvent::Kind::Opened: {
            const auto handlers = opened_;
            for (const auto& h : handlers)
                if (!destroyed_) h();
            break;
        }
        case AdEvent::Kind::Closed: {
            const auto handlers = closed_;
            for (const auto& h : handlers)
                if (!destroyed_) h();
            break;
        }
        case AdEvent::Kind::FailedToOpen: {
            const AdError error =
                event.error.value_or(AdError{AdError::kFailedToOpen, "The ad failed to open."});
            const auto handlers = failed_;
            for (const auto& h : handlers)
                if (!destroyed_) h(error);
            break;
        }
        case AdEvent::Kind::EarnedReward:
            if (onReward_) {
                // Destroy sets onReward_ to null, so the copy keeps the function alive if the
                // handler destroys the ad.
                const auto handler = onReward_;
                handler(event.reward);
            }
            break;
        default:
            break;
    }
}

}  // namespace Engine::Advertising

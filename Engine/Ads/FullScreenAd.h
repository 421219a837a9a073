#pragma once
// FullScreenAd: what interstitial and rewarded ads share. The game holds a
// loaded ad as std::shared_ptr<InterstitialAd> / std::shared_ptr<RewardedAd>
// (empty: no ad) and calls these on the main thread only.
//
// Events (each handler runs at a frame update, on the main thread, and only
// while its receiver lives; the receiver comes first in the call):
//   OnFullScreenContentOpened(receiver, [](T& self) {...})
//   OnFullScreenContentClosed(receiver, [](T& self) {...})
//   OnFullScreenContentFailedToOpen(receiver, [](T& self, const AdError& error) {...})
// Handlers add up; Destroy() drops them all. It is safe to destroy the ad, or
// to drop the last shared_ptr to it, from inside one of its handlers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Ads/AdHandler.h"
#include "Engine/Ads/AdTypes.h"

namespace Engine::Advertising {

struct AdEvent;
class AdService;

class FullScreenAd {
public:
    // Only AdService makes ads (it hands them to the load callback).
    class Key {
        Key() = default;
        friend class AdService;
    };

    FullScreenAd(Key, uint64_t service, uint64_t ad);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not shown yet and not destroyed. An ad shows once.
    bool CanShowAd() const;
    // Frees the ad (and takes it off the screen); no event comes after this.
    void Destroy();

    template <typename T, typename F>
    void OnFullScreenContentOpened(T& receiver, F handler) {
        opened_.push_back(Detail::Guard<>(receiver, std::move(handler)));
    }
    template <typename T, typename F>
    void OnFullScreenContentClosed(T& receiver, F handler) {
        closed_.push_back(Detail::Guard<>(receiver, std::move(handler)));
    }
    template <typename T, typename F>
    void OnFullScreenContentFailedToOpen(T& receiver, F handler) {
        failed_.push_back(Detail::Guard<const AdError&>(receiver, std::move(handler)));
    }

    // Engine side.
    uint64_t AdId() const { return ad_; }
    void Deliver(const AdEvent& event);

protected:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;
    static void StartLoad(AdFormat format, const std::string& adUnitId, LoadCallback callback);
    void ShowAd(std::function<void(const Reward&)> onReward);

private:
    uint64_t service_;
    uint64_t ad_;
    bool destroyed_ = false;
    std::vector<std::function<void()>> opened_;
    std::vector<std::function<void()>> closed_;
    std::vector<std::function<void(const AdError&)>> failed_;
    std::function<void(const Reward&)> onReward_;
};

}  // namespace Engine::Advertising

#pragma once
// RewardedAd: a full-screen ad that earns the player a reward.
//
//   RewardedAd::Load(Ads::REWARDED_5_COINS_ID, AdRequest{}, *this,
//       [](AdsMain& self, std::shared_ptr<RewardedAd> ad, const AdError* error) { ... });
//   ad->OnFullScreenContentOpened(*this, [](AdsMain& self) { ... });
//   ad->Show(*this, [](AdsMain& self, const Reward& reward) { ... });
//
// The earned-reward callback comes once the ad has been watched for
// AdNetwork::kCountdown seconds of game time; the player may close it
// earlier, and then no reward is earned (closed still comes).

#include "Engine/Ads/FullScreenAd.h"

namespace Engine::Advertising {

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;

    // callback(T& receiver, std::shared_ptr<RewardedAd> ad, const AdError* error)
    template <typename T, typename F>
    static void Load(const std::string& adUnitId, const AdRequest& /*request*/, T& receiver, F callback) {
        StartLoad(AdFormat::Rewarded, adUnitId,
                  Detail::Guard<std::shared_ptr<FullScreenAd>, const AdError*>(
                      receiver, [cb = std::move(callback)](T& self, std::shared_ptr<FullScreenAd> ad,
                                                           const AdError* error) mutable {
                          cb(self, std::static_pointer_cast<RewardedAd>(std::move(ad)), error);
                      }));
    }

    // onReward(T& receiver, const Reward& reward)
    template <typename T, typename F>
    void Show(T& receiver, F onReward) {
        ShowAd(Detail::Guard<const Reward&>(receiver, std::move(onReward)));
    }
    void Show() { ShowAd(nullptr); }
};

}  // namespace Engine::Advertising

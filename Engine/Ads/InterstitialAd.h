#pragma once
// InterstitialAd: a full-screen ad shown between scenes.
//
//   InterstitialAd::Load(Ads::INTERSTITIAL_ID, AdRequest{}, *this,
//       [](AdsMain& self, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
//           if (error || !ad) { ...failed: log error ? error->ToString() : "" ...; return; }
//           self.interstitial = ad;
//           ad->OnFullScreenContentClosed(self, [](AdsMain& me) { ... });
//           ad->OnFullScreenContentFailedToOpen(self, [](AdsMain& me, const AdError& e) { ... });
//       });
//   if (interstitial && interstitial->CanShowAd()) interstitial->Show();
//
// The callback runs at the frame update after the answer, 1 s of game time
// after the load (AdNetwork::kLoadLatency), and not at all if the receiver is
// gone by then. No ad and no error object means "no fill".

#include "Engine/Ads/FullScreenAd.h"

namespace Engine::Advertising {

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;

    // callback(T& receiver, std::shared_ptr<InterstitialAd> ad, const AdError* error)
    template <typename T, typename F>
    static void Load(const std::string& adUnitId, const AdRequest& /*request*/, T& receiver, F callback) {
        StartLoad(AdFormat::Interstitial, adUnitId,
                  Detail::Guard<std::shared_ptr<FullScreenAd>, const AdError*>(
                      receiver, [cb = std::move(callback)](T& self, std::shared_ptr<FullScreenAd> ad,
                                                           const AdError* error) mutable {
                          cb(self, std::static_pointer_cast<InterstitialAd>(std::move(ad)), error);
                      }));
    }

    // Shows it if it can be shown; otherwise logs the misuse and does nothing.
    void Show() { ShowAd(nullptr); }
};

}  // namespace Engine::Advertising

/*
 * Puts an interstitial between the world scene and scene 0. The ad is requested at start and gets
 * its handlers when it arrives; the home button then shows it, and closing it loads scene 0. When
 * no ad can be shown, the same call loads scene 0 itself.
 */
#include "Game/Scripts/Ads/AdsWorld.h"

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Game/Scripts/Ads/Ads.h"

namespace Game {

using Engine::Advertising::AdError;
using Engine::Advertising::AdRequest;
using Engine::Advertising::AdsSdk;
using Engine::Advertising::InterstitialAd;

void AdsWorld::OnStart() {
    AdsSdk::RunOnMainThread(*this, [](AdsWorld& self) { self.LoadInterstitial(); });
}

void AdsWorld::LoadInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    InterstitialAd::Load(
        Ads::INTERSTITIAL_ID, AdRequest{}, *this,
        [](AdsWorld& self, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            // On failure the member stays null and no new load is started, so ShowInterstitial
            // takes its direct route.
            if (error || !ad) {
                Engine::Log::Error("Interstitial ad failed to load an ad with error: " +
                                   (error ? error->ToString() : std::string()));
                return;
            }
            self.interstitial = ad;
            ad->OnFullScreenContentClosed(self, [](AdsWorld&) { Engine::Scene::Load(0); });
            ad->OnFullScreenContentFailedToOpen(self, [](AdsWorld& me, const AdError& e) {
                Engine::Log::Error("Interstitial ad failed to open full screen content with error: " +
                                   e.ToString());
                me.LoadInterstitial();
            });
        });
}

void AdsWorld::ShowInterstitial() {
    // Readiness is tested at the moment of the request, which is why the component needs no frame
    // updates.
    if (interstitial && interstitial->CanShowAd()) {
        interstitial->Show();  // home loads when it closes
        return;
    }
    Engine::Log::Info("Interstitial ad is not ready yet.");
    Engine::Scene::Load(0);
}

}  // namespace Game

/*
 * Keeps an interstitial and a rewarded ad in stock for the home scene, requesting a replacement
 * after one closes or fails to open. Event bus subscriptions, made at start and removed on
 * destruction, let other code ask for the interstitial with or without a scene to load afterwards;
 * sceneId carries that target from the request to the closed handler. The rewarded ad's button is
 * revealed by polling each frame and hidden when the ad opens, and closing the ad pays the coins
 * and announces the change. A failed load is not repeated, so that ad stays unavailable until the
 * component starts again.
 */
#include "Game/Scripts/Ads/AdsMain.h"

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Game/Scripts/Ads/Ads.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

using Engine::Advertising::AdError;
using Engine::Advertising::AdRequest;
using Engine::Advertising::AdsSdk;
using Engine::Advertising::InterstitialAd;
using Engine::Advertising::Reward;
using Engine::Advertising::RewardedAd;

void AdsMain::OnStart() {
    AdsSdk::Initialize(*this, [](AdsMain&) {});
    // The loads do not wait for the initialisation.
    AdsSdk::RunOnMainThread(*this, [](AdsMain& self) {
        self.LoadInterstitial();
        self.LoadRewarded5Coins();
    });
    EventBus::showInterstitial.Subscribe<&AdsMain::ShowInterstitial>(*this);
    EventBus::showInterstitialAndLoadScene.Subscribe<&AdsMain::ShowInterstitialAdnLoadScene>(*this);
}

void AdsMain::OnDestroyed() {
    // Mirrors the subscriptions of OnStart; a handler added there needs its removal here.
    EventBus::showInterstitial.Unsubscribe<&AdsMain::ShowInterstitial>(*this);
    EventBus::showInterstitialAndLoadScene.Unsubscribe<&AdsMain::ShowInterstitialAdnLoadScene>(*this);
}

void AdsMain::OnFrame() {
    // No count of openings stops this, unlike in AdsGame3, so the button comes back when a
    // reloaded ad can be shown.
    if (rewardedAd5Coins && rewardedAd5Coins->CanShowAd())
        if (auto* button = buttonRewardedX5.Get()) button->SetActive(true);
}

void AdsMain::LoadInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    InterstitialAd::Load(
        Ads::INTERSTITIAL_ID, AdRequest{}, *this,
        [](AdsMain& self, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            if (error || !ad) {
                Engine::Log::Error("Interstitial ad failed to load an ad with error: " +
                                   (error ? error->ToString() : std::string()));
                return;
            }
            self.interstitial = ad;
            ad->OnFullScreenContentClosed(self, [](AdsMain& me) {
                // With the initial -1 the player stays in the current scene; with 3, scene 3 is
                // loaded once the ad has closed.
                if (me.sceneId != -1) Engine::Scene::Load(me.sceneId);
                me.LoadInterstitial();
            });
            ad->OnFullScreenContentFailedToOpen(self, [](AdsMain& me, const AdError& e) {
                Engine::Log::Error("Interstitial ad failed to open full screen content with error: " +
                                   e.ToString());
                me.LoadInterstitial();
            });
        });
}

// Without a showable ad this only logs, since the plain request has no scene change waiting on the
// ad.
void AdsMain::ShowInterstitial() {
    if (interstitial && interstitial->CanShowAd()) {
        interstitial->Show();
        return;
    }
    Engine::Log::Info("Interstitial ad is not ready yet.");
}

void AdsMain::ShowInterstitialAdnLoadScene(int id) {
    // Stored before Show because the closed handler learns the target only from sceneId. With id
    // 2, a showable ad leads to scene 2 after it closes, and otherwise scene 2 is loaded at once.
    sceneId = id;
    if (interstitial && interstitial->CanShowAd()) {
        interstitial->Show();  // the closed handler loads the scene
        return;
    }
    Engine::Scene::Load(sceneId);
}

void AdsMain::LoadRewarded5Coins() {
    if (rewardedAd5Coins) {
        rewardedAd5Coins->Destroy();
        rewardedAd5Coins.reset();
    }
    RewardedAd::Load(Ads::REWARDED_5_COINS_ID, AdRequest{}, *this,
                     [](AdsMain& self, std::shared_ptr<RewardedAd> ad, const AdError* error) {
                         if (error || !ad) return;  // silent, no retry
                         self.rewardedAd5Coins = ad;
                         ad->OnFullScreenContentFailedToOpen(
                             self, [](AdsMain& me, const AdError&) { me.LoadRewarded5Coins(); });
                         ad->OnFullScreenContentOpened(self, [](AdsMain& me) {
                             if (auto* button = me.buttonRewardedX5.Get()) button->SetActive(false);
                         });
                         ad->OnFullScreenContentClosed(self, [](AdsMain& me) {
                             // Fixed grant, also when closed before the reward was earned.
                             Balance::AddCoins(5);
                             // Raised after AddCoins has returned, so subscribers are not told of
                             // a change before the credit is made.
                             EventBus::coinChanged.Raise();
                             me.LoadRewarded5Coins();
                         });
                     });
}

// The reward callback is empty because the closed handler makes the payment; adding coins here as
// well would pay twice for one ad.
void AdsMain::ShowRewarded5Coins() {
    if (!rewardedAd5Coins || !rewardedAd5Coins->CanShowAd()) {
        Engine::Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    rewardedAd5Coins->Show(*this, [](AdsMain&, const Reward&) {});
}

}  // namespace Game

/*
 * Loads an interstitial and a rewarded ad when the component starts, and attaches the handlers for
 * each ad's outcome when it arrives. Leaving goes through the interstitial when it can be shown
 * and straight to scene 0 otherwise, so it does not depend on a load having succeeded. The
 * rewarded ad is polled each frame to reveal its button; opening the ad hides the button and
 * raises adShowCount, which ends the polling, and closing it pays twice gameCoins. The amount is
 * read only at closing, so gameCoins must hold the play's reward by then.
 */
#include "Game/Scripts/Ads/AdsGame3.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Image.h"
#include "Game/Scripts/Ads/Ads.h"
#include "Game/Scripts/Balance.h"

namespace Game {

using Engine::Advertising::AdError;
using Engine::Advertising::AdRequest;
using Engine::Advertising::AdsSdk;
using Engine::Advertising::InterstitialAd;
using Engine::Advertising::Reward;
using Engine::Advertising::RewardedAd;

void AdsGame3::OnStart() {
    AdsSdk::RunOnMainThread(*this, [](AdsGame3& self) {
        self.LoadInterstitial();
        self.LoadRewardedX2Coins();
    });
}

void AdsGame3::OnFrame() {
    // Nothing here resets the count, so after the first opening this method no longer reveals the
    // button.
    if (adShowCount != 0) return;
    if (rewardedX2Coins && rewardedX2Coins->CanShowAd())
        if (auto* button = buttonRewardedX2Coins.Get()) button->SetActive(true);
}

void AdsGame3::LoadInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    InterstitialAd::Load(
        Ads::INTERSTITIAL_ID, AdRequest{}, *this,
        [](AdsGame3& self, std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            // The ad can be missing without an error object, hence the empty text for that case.
            // The member then stays null, and ShowInterstitial goes directly to scene 0.
            if (error || !ad) {
                Engine::Log::Error("Interstitial ad failed to load an ad with error: " +
                                   (error ? error->ToString() : std::string()));
                return;
            }
            self.interstitial = ad;
            ad->OnFullScreenContentClosed(self, [](AdsGame3&) { Engine::Scene::Load(0); });
            ad->OnFullScreenContentFailedToOpen(self, [](AdsGame3& me, const AdError& e) {
                Engine::Log::Error("Interstitial ad failed to open full screen content with error: " +
                                   e.ToString());
                // Requests a replacement; the next ShowInterstitial call shows it or, if it is not
                // ready, loads scene 0.
                me.LoadInterstitial();
            });
        });
}

void AdsGame3::ShowInterstitial() {
    if (interstitial && interstitial->CanShowAd()) {
        interstitial->Show();  // home loads when it closes
        return;
    }
    Engine::Log::Info("Interstitial ad is not ready yet.");
    Engine::Scene::Load(0);
}

void AdsGame3::LoadRewardedX2Coins() {
    // An old ad is still held when the failed-to-open handler calls this. Until the new one
    // arrives the pointer is null, and ShowRewardedX2Coins only logs.
    if (rewardedX2Coins) {
        rewardedX2Coins->Destroy();
        rewardedX2Coins.reset();
    }
    RewardedAd::Load(
        Ads::REWARDED_X2_COINS_ID, AdRequest{}, *this,
        [](AdsGame3& self, std::shared_ptr<RewardedAd> ad, const AdError* error) {
            if (error || !ad) {
                Engine::Log::Info("Rewarded ad failed to load with error: " +
                                  (error ? error->ToString() : std::string()));
                return;
            }
            self.rewardedX2Coins = ad;
            ad->OnFullScreenContentOpened(self, [](AdsGame3& me) {
                ++me.adShowCount;
                if (auto* button = me.buttonRewardedX2Coins.Get()) button->SetActive(false);
            });
            ad->OnFullScreenContentClosed(self, [](AdsGame3& me) {
                // Twice the play's reward, also when closed early. Kept in range:
                // 2 x gameCoins would overflow an int for huge values.
                const int64_t doubled = 2 * static_cast<int64_t>(me.gameCoins);
                // A reward of 40 pays 80; 1,500,000,000 doubles to 3,000,000,000 and is cut to
                // 2,147,483,647.
                const int amount = static_cast<int>(std::clamp<int64_t>(
                    doubled, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
                Balance::AddCoins(amount);
                if (auto* o = me.textRewardCoins.Get())
                    if (auto* label = o->GetComponent<Engine::Text>())
                        label->SetText("Reward: " + std::to_string(amount));
            });
            ad->OnFullScreenContentFailedToOpen(self, [](AdsGame3& me, const AdError& e) {
                Engine::Log::Error("Rewarded ad failed to show with error: " + e.ToString());
                // adShowCount is not raised here, so OnFrame can still reveal the button for the
                // replacement ad.
                me.LoadRewardedX2Coins();
            });
        });
}

// The reward callback does nothing because the closed handler credits the coins; paying in both
// places would count one ad twice.
void AdsGame3::ShowRewardedX2Coins() {
    if (!rewardedX2Coins) {
        Engine::Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    // NOTE: no CanShowAd check here; the button is shown only when it can.
    rewardedX2Coins->Show(*this, [](AdsGame3&, const Reward&) {});
}

}  // namespace Game

#pragma once
// AdsMain: the home scene's interstitial and 5-coin rewarded ad. Starts the
// advertising SDK; other components reach it only through the event bus
// (showInterstitial, showInterstitialAndLoadScene), raised by ShowAd.

#include <memory>

#include "Engine/Ads/AdsSdk.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class AdsMain : public Engine::Behaviour {
public:
    // Set in the scene; starts inactive and is shown once an ad can be shown.
    Engine::Ref<Engine::SceneObject> buttonRewardedX5;
    std::shared_ptr<Engine::Advertising::InterstitialAd> interstitial;
    std::shared_ptr<Engine::Advertising::RewardedAd> rewardedAd5Coins;
    // Build index to load when the interstitial closes; -1: none.
    int sceneId = -1;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Handler of showInterstitial.
    void ShowInterstitial();
    // Handler of showInterstitialAndLoadScene.
    void ShowInterstitialAdnLoadScene(int id);
    // Bound in the scene to the click of buttonRewardedX5.
    void ShowRewarded5Coins();

private:
    void LoadInterstitial();
    void LoadRewarded5Coins();
};

}  // namespace Game

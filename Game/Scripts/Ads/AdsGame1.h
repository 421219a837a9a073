#pragma once
// AdsGame1: the ad placements of mini-game 1: the rewarded ad that doubles the
// finished play's reward, and the interstitial on the way home (build index 0).
// Sits on the scene object named "Ads".

#include <memory>

#include "Engine/Ads/AdsSdk.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class AdsGame1 : public Engine::Behaviour {
public:
    // Set in the scene: the doubling button (starts inactive) and the object
    // whose label shows the reward.
    Engine::Ref<Engine::SceneObject> buttonRewardedX2Coins;
    Engine::Ref<Engine::SceneObject> textRewardCoins;
    std::shared_ptr<Engine::Advertising::InterstitialAd> interstitial;
    std::shared_ptr<Engine::Advertising::RewardedAd> rewardedX2Coins;
    // Times the doubling ad has opened in this component's life.
    int adShowCount = 0;
    // The play's reward, set by the manager before ShowRewardedX2Coins.
    int gameCoins = 0;

    void OnStart() override;
    void OnFrame() override;

    // Called by the manager's ShowX2Reward.
    void ShowRewardedX2Coins();
    // The way home; bound to a control of the scene.
    void ShowInterstitial();

private:
    void LoadInterstitial();
    void LoadRewardedX2Coins();
};

}  // namespace Game

#pragma once
// AdsWorld: the world scene's interstitial on the way home (build index 0).

#include <memory>

#include "Engine/Ads/AdsSdk.h"
#include "Engine/Core/Component.h"

namespace Game {

class AdsWorld : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Advertising::InterstitialAd> interstitial;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

    // The way home; bound to a control of the world scene.
    void ShowInterstitial();

private:
    void LoadInterstitial();
};

}  // namespace Game

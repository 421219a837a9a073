#pragma once
// ShowAd: operations for controls in the scenes; asks the scene's ad
// component (through the event bus) for an interstitial.

#include "Engine/Core/Component.h"

namespace Game {

class ShowAd : public Engine::Behaviour {
public:
    // Raises showInterstitial.
    void ShowInterstitial();
    // Raises showInterstitialAndLoadScene with `sceneId` (a build index).
    void ShowInterstitialAndLoadScene(int sceneId);

    bool WantsFrame() const override { return false; }
};

}  // namespace Game

/*
 * Passes each request straight on to the event bus and keeps no state.
 */
#include "Game/Scripts/Ads/ShowAd.h"

#include "Game/Scripts/EventBus.h"

namespace Game {

void ShowAd::ShowInterstitial() {
    EventBus::showInterstitial.Raise();
}

void ShowAd::ShowInterstitialAndLoadScene(int sceneId) {
    EventBus::showInterstitialAndLoadScene.Raise(sceneId);
}

}  // namespace Game

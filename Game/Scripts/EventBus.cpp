/*
 * Empties the hub event by event. The events are separate static members with no common list, so a
 * new one must be added here too, or its handlers would survive the clearing.
 */
#include "Game/Scripts/EventBus.h"

namespace Game {

void EventBus::ClearAll() {
    coinChanged.Clear();
    diamondChanged.Clear();
    switchMusic.Clear();
    playBallSound.Clear();
    playChickenSound.Clear();
    playClickSound.Clear();
    playClothSound.Clear();
    playCrashSound.Clear();
    playFoodSound.Clear();
    playHitSound.Clear();
    playJumpSound.Clear();
    playSleepSound.Clear();
    playWashSound.Clear();
    playWinSound.Clear();
    showInterstitial.Clear();
    showInterstitialAndLoadScene.Clear();
    showBanner.Clear();
    hideBanner.Clear();
    destroyBanner.Clear();
}

}  // namespace Game

/*
 * Turns activation and control calls into bus events, so it needs no reference to the banner.
 */
#include "Game/Scripts/Ads/BannerShow.h"

#include "Game/Scripts/EventBus.h"

namespace Game {

void BannerShow::OnActivate() {
    EventBus::hideBanner.Raise();
}

void BannerShow::ShowBanner() {
    EventBus::showBanner.Raise();
}

void BannerShow::DestroyBanner() {
    EventBus::destroyBanner.Raise();
}

}  // namespace Game

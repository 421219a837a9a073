#include "Game/Scripts/Ads/Banner.h"

#include "Game/Scripts/Ads/Ads.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

using Engine::Advertising::AdPosition;
using Engine::Advertising::AdRequest;
using Engine::Advertising::AdSize;
using Engine::Advertising::AdsSdk;
using Engine::Advertising::BannerView;

void Banner::OnStart() {
    EventBus::showBanner.Subscribe<&Banner::ShowBanner>(*this);
    EventBus::hideBanner.Subscribe<&Banner::HideBanner>(*this);
    EventBus::destroyBanner.Subscribe<&Banner::DestroyBanner>(*this);
    AdsSdk::RunOnMainThread(*this, [](Banner& self) { self.LoadBannerAd(); });
}

void Banner::OnDestroyed() {
    EventBus::showBanner.Unsubscribe<&Banner::ShowBanner>(*this);
    EventBus::hideBanner.Unsubscribe<&Banner::HideBanner>(*this);
    EventBus::destroyBanner.Unsubscribe<&Banner::DestroyBanner>(*this);
    // The view goes with its component: left on screen it would have no owner,
    // and coming back to this scene would add a second one.
    DestroyBanner();
}

void Banner::LoadBannerAd() {
    DestroyBanner();
    banner = BannerView::Create(Ads::BANNER_ID, AdSize::Banner, AdPosition::Top);
    banner->LoadAd(AdRequest{});  // shows itself once loaded
}

void Banner::ShowBanner() {
    if (banner) banner->Show();
}

void Banner::HideBanner() {
    if (banner) banner->Hide();
}

void Banner::DestroyBanner() {
    if (!banner) return;
    banner->Destroy();
    banner.reset();
}

}  // namespace Game

#pragma once
// Banner: the banner strip across the top of the screen in its scene. Steered
// only by the bus events showBanner, hideBanner and destroyBanner.

#include <memory>

#include "Engine/Ads/AdsSdk.h"
#include "Engine/Core/Component.h"

namespace Game {

class Banner : public Engine::Behaviour {
public:
    // Empty until the frame update after the component starts, and again
    // after destroyBanner.
    std::shared_ptr<Engine::Advertising::BannerView> banner;

    void OnStart() override;
    void OnDestroyed() override;
    bool WantsFrame() const override { return false; }

private:
    void LoadBannerAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
};

}  // namespace Game

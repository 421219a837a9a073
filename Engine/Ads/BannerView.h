#pragma once
// BannerView: a banner strip across the top of the screen (it takes no taps).
//
//   banner = BannerView::Create(Ads::BANNER_ID, AdSize::Banner, AdPosition::Top);
//   banner->LoadAd(AdRequest{});   // shows itself once loaded (1 s of game time)
//   banner->Hide(); banner->Show(); banner->Destroy(); banner.reset();
//
// NOTE: dropping the last shared_ptr does not remove the view: like a real
// banner it stays on screen until Destroy(). Load failures are not reported;
// the banner simply does not show. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Ads/AdTypes.h"

namespace Engine::Advertising {

class BannerView {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);

    BannerView(uint64_t service, uint64_t banner) : service_(service), banner_(banner) {}
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

private:
    uint64_t service_;
    uint64_t banner_;  // 0: inert (no ad service, or destroyed)
};

}  // namespace Engine::Advertising

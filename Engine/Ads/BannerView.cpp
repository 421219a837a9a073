/*
 * Forwards a banner's calls to the network of the service that created it. Each later call looks
 * that service up by serial and checks that the banner id is not 0, so a view that was destroyed
 * or has outlived its service does nothing.
 */
#include "Engine/Ads/BannerView.h"

#include "Engine/Ads/AdService.h"
#include "Engine/Log/Log.h"

namespace Engine::Advertising {

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize /*size*/,
                                               AdPosition /*position*/) {
    AdService* service = AdService::Current();
    if (!service) {
        Log::Error("ADS: no ad service is running; the banner stays empty");
        // An inert view instead of nullptr lets the caller use the result without a check.
        return std::make_shared<BannerView>(0, 0);
    }
    return std::make_shared<BannerView>(service->Serial(), service->Network().CreateBanner(adUnitId));
}

BannerView::~BannerView() {
    // The view stays on screen: only Destroy removes it.
    if (AdService* service = AdService::Find(service_); service && banner_)
        service->Network().Release(banner_);
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (AdService* service = AdService::Find(service_); service && banner_)
        service->Network().LoadBanner(banner_, service->GetFillMode(), service->Now());
}

void BannerView::Show() {
    if (AdService* service = AdService::Find(service_); service && banner_)
        service->Network().SetBannerVisible(banner_, true);
}

void BannerView::Hide() {
    if (AdService* service = AdService::Find(service_); service && banner_)
        service->Network().SetBannerVisible(banner_, false);
}

void BannerView::Destroy() {
    if (AdService* service = AdService::Find(service_); service && banner_)
        service->Network().Destroy(banner_);
    // Keeps a second Destroy, or the Release in the destructor, from reaching the network with
    // this id.
    banner_ = 0;
}

}  // namespace Engine::Advertising

// The home scene's ad placements: the ad component (and the crash-reporting
// start-up check beside it), the 5-coin rewarded button, the world button's
// interstitial, the banner and the views that hide it.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Game/Scenes/HomeParts.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsMain.h"
#include "Game/Scripts/Ads/Banner.h"
#include "Game/Scripts/Ads/BannerReturn.h"
#include "Game/Scripts/Ads/BannerShow.h"
#include "Game/Scripts/Ads/ShowAd.h"
#include "Game/Scripts/CrashStartup.h"

namespace Game {

using Engine::Ref;
using Engine::SceneObject;
using namespace UiKit;

namespace {

constexpr int kWorldScene = 4;

SceneObject* FindInTree(SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (SceneObject* found = FindInTree(*child, name)) return found;
    return nullptr;
}

void OnClick(SceneObject& button, std::function<void()> fn) {
    if (auto* b = button.GetComponent<Engine::Button>()) b->onClick.Add(std::move(fn));
}

// Binds `button` to bring the banner back once no dialog but `closing` (which
// the button closes itself in the same click) is still shown.
void ShowBannerAfter(SceneObject& button, BannerShow& bannerShow, const std::vector<SceneObject*>& dialogs,
                     SceneObject* closing) {
    auto& back = button.AddComponent<BannerReturn>();
    back.bannerShow = &bannerShow;
    for (SceneObject* d : dialogs)
        if (d != closing) back.dialogs.emplace_back(d);
}

}  // namespace

void BuildHomeAds(SceneObject&, HomeObjects& home) {
    SceneObject& ads = Engine::Scene::Create("Ads");
    auto& adsMain = ads.AddComponent<AdsMain>();
    auto& showAd = ads.AddComponent<ShowAd>();
    Engine::Scene::Create("CrashReporting").AddComponent<CrashStartup>();

    // The 5-coin rewarded ad, beside the counters; shown by AdsMain once an ad is ready.
    SceneObject& rewarded =
        ButtonObject(*home.hud, "RewardedX5Button", {{232.0f, 250.0f}, {150.0f, 110.0f}, {0.5f, 0.0f}},
                     Palette::kLemon, "video", "+5");
    adsMain.buttonRewardedX5 = &rewarded;
    Ref<AdsMain> adsRef(adsMain);
    OnClick(rewarded, [adsRef] {
        if (AdsMain* a = adsRef.Get()) a->ShowRewarded5Coins();
    });
    rewarded.SetActive(false);

    // The world is reached through an interstitial.
    Ref<ShowAd> showRef(showAd);
    OnClick(*home.worldButton, [showRef] {
        if (ShowAd* s = showRef.Get()) s->ShowInterstitialAndLoadScene(kWorldScene);
    });

    Engine::Scene::Create("Banner").AddComponent<Banner>();

    // Every dialog hides the banner while it is open; the controls that close
    // dialogs bring it back once none is open (choosing an item or wallpaper
    // shows it as well).
    for (SceneObject* dialog : home.dialogs) {
        auto& bannerShow = dialog->AddComponent<BannerShow>();
        if (SceneObject* close = FindInTree(*dialog, "Close" + dialog->Name()))
            ShowBannerAfter(*close, bannerShow, home.dialogs, nullptr);
        if (dialog->Name() == "ShopDialog")
            ShowBannerAfter(*home.mainButtons[0], bannerShow, home.dialogs, nullptr);
        if (dialog == home.foodDialog)
            for (SceneObject* food : home.foodButtons)
                if (food) ShowBannerAfter(*food, bannerShow, home.dialogs, dialog);
        if (SceneObject* collect = FindInTree(*dialog, "CollectButton"))
            ShowBannerAfter(*collect, bannerShow, home.dialogs, dialog);
    }
}

}  // namespace Game

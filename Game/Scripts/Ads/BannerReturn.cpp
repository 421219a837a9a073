/*
 * On a click, asks BannerShow for the banner unless a listed dialog is still active.
 */
#include "Game/Scripts/Ads/BannerReturn.h"

#include "Engine/UI/Button.h"
#include "Game/Scripts/Ads/BannerShow.h"

namespace Game {

void BannerReturn::OnStart() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.Add(*this, [this] { OnButtonClick(); });
}

void BannerReturn::OnButtonClick() {
    // One active dialog is enough to stop; an empty reference counts as closed.
    for (const auto& d : dialogs)
        if (const Engine::SceneObject* o = d.Get(); o && o->ActiveInHierarchy()) return;
    if (BannerShow* show = bannerShow.Get()) show->ShowBanner();
}

}  // namespace Game

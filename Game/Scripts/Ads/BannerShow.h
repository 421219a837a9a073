#pragma once
// BannerShow: on a view that the banner should make room for. Each time the
// view becomes active it asks the banner to hide; controls can ask it to show
// the banner again or to remove it.

#include "Engine/Core/Component.h"

namespace Game {

class BannerShow : public Engine::Behaviour {
public:
    void OnActivate() override;
    bool WantsFrame() const override { return false; }

    // For controls: raise showBanner / destroyBanner.
    void ShowBanner();
    void DestroyBanner();
};

}  // namespace Game

#pragma once
// BannerReturn: on a control that closes a dialog (or chooses in one), brings
// the banner back through its dialog's BannerShow once no other dialog is
// still shown. It binds itself to its own button when it starts, after the
// button's own handlers, so it sees the dialogs as the click left them.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class BannerShow;

class BannerReturn : public Engine::Behaviour {
public:
    Engine::Ref<BannerShow> bannerShow;  // set in the scene
    std::vector<Engine::Ref<Engine::SceneObject>>
        dialogs;  // set in the scene: the others that keep it hidden

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void OnButtonClick();
};

}  // namespace Game

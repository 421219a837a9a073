#pragma once
// Shop: the shop button flips the shop dialog. `active` is the component's own
// record, never read back from the dialog.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class Shop : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> shopDialog;
    bool active = false;

    // Bound to the shop button's click in the scene.
    void OnShopClick();

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

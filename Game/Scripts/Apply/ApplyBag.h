#pragma once
// ApplyBag: the button of one bag in its dialog. Puts the item on, closes the
// dialog, starts the dressing animation and brings the banner back.
// Ownership is not checked here: an unowned item's button lies under its lock.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Changer/BagChanger.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class ApplyBag : public Engine::Behaviour {
public:
    int bagId = 0;
    Engine::Ref<Duck> duck;
    Engine::Ref<BagChanger> bagChanger;
    Engine::Ref<Engine::SceneObject> bagDialog;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void GlasssesClick();
};

}  // namespace Game

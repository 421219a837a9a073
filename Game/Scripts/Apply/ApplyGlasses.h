#pragma once
// ApplyGlasses: the button of one pair of glasses in its dialog. Puts the item on, closes the
// dialog, starts the dressing animation and brings the banner back.
// Ownership is not checked here: an unowned item's button lies under its lock.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Changer/GlassesChanger.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class ApplyGlasses : public Engine::Behaviour {
public:
    int glassesId = 0;
    Engine::Ref<Duck> duck;
    Engine::Ref<GlassesChanger> glassesChanger;
    Engine::Ref<Engine::SceneObject> glassesDialog;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void GlasssesClick();
};

}  // namespace Game

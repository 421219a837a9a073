#pragma once
// ApplyRoom1Wall: the button of one wallpaper in its dialog. Puts the item on, closes the
// dialog and brings the banner back.
// Ownership is not checked here: an unowned item's button lies under its lock.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Changer/Room1WallChanger.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class ApplyRoom1Wall : public Engine::Behaviour {
public:
    int room1WallId = 0;
    Engine::Ref<Duck> duck;
    Engine::Ref<Room1WallChanger> room1WallChanger;
    Engine::Ref<Engine::SceneObject> room1WallDialog;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void Room1WallClick();
};

}  // namespace Game

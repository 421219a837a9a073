#pragma once
// HitBlocker: a button that sets the duck's and the present's `blockHit` to
// its own `blockHit` when clicked (true on buttons that open a dialog, false
// on those that close it), so touches do not fire through an open dialog.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class HitBlocker : public Engine::Behaviour {
public:
    bool blockHit = false;
    Engine::Ref<Duck> duck;
    // The present, if it was active when this blocker started.
    Engine::Ref<Engine::SceneObject> present;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void BlockClick();
};

}  // namespace Game

#pragma once
// Present: the daily present. A touch plays the win sound, blocks touches on
// the duck, opens the reward dialog and hides the present.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class Present : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> presentDialog;
    // While true, touching the present does nothing.
    bool blockHit = false;
    // The object tagged "Duck", found at start.
    Engine::Ref<Engine::SceneObject> duck;

    void OnStart() override;
    void OnTouch() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

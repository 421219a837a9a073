#pragma once
// PresentController: when the home scene loads, shows the present if the day
// number has moved past the day of the last collected reward.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class PresentController : public Engine::Behaviour {
public:
    // Inactive in the scene until shown here.
    Engine::Ref<Engine::SceneObject> present;

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

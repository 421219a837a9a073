#pragma once
// ApplyWash: the wash button; sends the duck under the shower.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Shower.h"

namespace Game {

class ApplyWash : public Engine::Behaviour {
public:
    Engine::Ref<Duck> duck;
    Engine::Ref<Shower> shower;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void WashClick();
};

}  // namespace Game

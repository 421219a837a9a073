#pragma once
// ApplySleep: the sleep button; puts the duck to bed.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Game/Scripts/Bed.h"
#include "Game/Scripts/Duck.h"

namespace Game {

class ApplySleep : public Engine::Behaviour {
public:
    Engine::Ref<Duck> duck;
    Engine::Ref<Bed> bed;
    Engine::Ref<Engine::Button> button;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void SleepClick();
};

}  // namespace Game

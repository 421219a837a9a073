#pragma once
// Bed: the duck's bed; grows with the pet's age.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Bed : public Engine::Behaviour {
public:
    static constexpr float MIN = 0.5f;
    static constexpr float MAX = 1.2f;
    static constexpr float SCALE_STEP = 0.023f;
    Engine::Ref<Engine::AnimationPlayer> animator;

    void PlayBedAnimation(bool play);

    void OnStart() override;
    bool WantsFrame() const override { return false; }

private:
    void CalculateBedScale();
};

}  // namespace Game

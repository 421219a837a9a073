#pragma once
// Duck: the pet. Wraps its animation controller behind six switches, grows
// with its age when it starts, and reacts to a touch with the hit animation.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Duck : public Engine::Behaviour {
public:
    bool calculateScale = false;
    static constexpr float MIN = 0.5f;
    static constexpr float MAX = 1.2f;
    static constexpr float SCALE_STEP = 0.023f;
    Engine::Ref<Engine::AnimationPlayer> animator;
    // While true, touching the duck does nothing.
    bool blockHit = false;

    void PlayClothAnimation(bool play);
    void PlayFoodAnimation(bool play);
    void PlayWashAnimation(bool play);
    void PlaySleepAnimation(bool play);
    void PlayHitAnimation(bool play);
    void PlayRunAnimation(bool play);

    void OnStart() override;
    void OnTouch() override;
    bool WantsFrame() const override { return false; }

private:
    void CalculateDuckScale();
    void SetParameter(const char* name, bool play);
};

}  // namespace Game

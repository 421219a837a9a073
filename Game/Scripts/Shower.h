/*
 * Declares a component that finds its animation player at start and forwards a flag to it when
 * called, needing no frame updates.
 */
#pragma once
// Shower: switches the shower's animation.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Shower : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AnimationPlayer> animator;

    void PlayShowerAnimation(bool play);

    void OnStart() override;
    bool WantsFrame() const override { return false; }
};

}  // namespace Game

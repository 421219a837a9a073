/*
 * Entry resets the clock and looks up both objects by tag; the update then sums frame times and
 * compares the total with two limits. An object or component that is not found just skips its
 * step.
 */
#include "Game/Scripts/Behavior/ShowerBehavior.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Game/Scripts/Shower.h"

namespace Game {

void ShowerBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    shower = Engine::Scene::FindWithTag("Shower");
    rain = Engine::Scene::FindWithTag("Rain");
    if (auto* r = rain.Get())
        if (auto* particles = r->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void ShowerBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    // The test has no once-only flag, so Stop is called again on every update past 4 s.
    if (time > RAIN_TIME)
        if (auto* r = rain.Get())
            if (auto* particles = r->GetComponent<Engine::ParticleSystem>()) particles->Stop();
    if (time > SHOWER_TIME)
        if (auto* s = shower.Get())
            if (auto* component = s->GetComponent<Shower>()) component->PlayShowerAnimation(false);
}

}  // namespace Game

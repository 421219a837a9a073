/*
 * Each frame shows the ring only while its button is visible but disabled, and fills it by how
 * long the duck has been in its current state.
 */
#include "Game/Scripts/Ui/CooldownRing.h"

#include <algorithm>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Runtime.h"

namespace Game {

void CooldownRing::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck_ = o->GetComponent<Engine::AnimationPlayer>();
    OnFrame();
}

void CooldownRing::OnFrame() {
    auto* b = button.Get();
    const bool off = b && b->Owner().ActiveInHierarchy() && !b->Enabled();
    if (auto* r = ring.Get(); r && r->ActiveSelf() != off) r->SetActive(off);
    if (!off) return;
    // With no duck, or a state without a positive duration, the ring shows full.
    float fraction = 1.0f;
    if (auto* d = duck_.Get())
        if (auto it = durations.find(d->CurrentState()); it != durations.end() && it->second > 0.0f)
            fraction = std::clamp(d->StateTime() / it->second, 0.0f, 1.0f);
    if (fraction < 1.0f) Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
    if (auto* f = fill.Get()) f->fillAmount = fraction;
}

}  // namespace Game

#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/FramePacing.h"

namespace Engine {

void AnimationSystem::OnAnimate(float dt) {
    // Refs: a state behaviour may destroy objects or load scenes.
    batch_.clear();
    for (AnimationPlayer* p : players_.Live())
        if (p->Created() && p->IsActiveAndEnabled()) batch_.push_back(Ref<Component>(*p));
    for (auto& ref : batch_)
        if (auto* p = static_cast<AnimationPlayer*>(ref.Get()); p && p->IsActiveAndEnabled()) {
            p->Advance(dt);
            // The pacing: a state playing (or easing back) is motion, the default state's breathing rest.
            if (p->visual.Get())
                FrameActivity::Note(p->AtRest() ? FrameActivity::Motion::Rest : FrameActivity::Motion::Full);
        }
}

}  // namespace Engine

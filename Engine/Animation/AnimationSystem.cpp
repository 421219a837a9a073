#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/AnimationPlayer.h"

namespace Engine {

void AnimationSystem::OnAnimate(float dt) {
    // Refs: a state behaviour may destroy objects or load scenes.
    players_.clear();
    for (Component* c : Runtime::Current().AllComponents())
        if (auto* p = dynamic_cast<AnimationPlayer*>(c); p && p->created && p->IsActiveAndEnabled())
            players_.push_back(Ref<Component>(*p));
    for (auto& ref : players_)
        if (auto* p = static_cast<AnimationPlayer*>(ref.Get()); p && p->IsActiveAndEnabled()) p->Advance(dt);
}

}  // namespace Engine

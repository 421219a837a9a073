#pragma once
// AnimationSystem: advances every active AnimationPlayer once a frame, after OnFrame.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/ComponentList.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class AnimationSystem : public System {
public:
    void OnAnimate(float dt) override;
    void OnComponentAdded(Component& c) override { players_.Added(c); }
    void OnComponentRemoved(Component& c) override { players_.Removed(c); }

private:
    ComponentList<AnimationPlayer> players_;
    std::vector<Ref<Component>> batch_;
};

}  // namespace Engine

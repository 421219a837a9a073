#pragma once
// AnimationSystem: advances every active AnimationPlayer once a frame, after OnFrame.

#include "Engine/Core/Runtime.h"

namespace Engine {

class AnimationSystem : public System {
public:
    void OnAnimate(float dt) override;

private:
    std::vector<Ref<Component>> players_;
};

}  // namespace Engine

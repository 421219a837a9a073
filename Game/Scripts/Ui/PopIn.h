#pragma once
// PopIn: a dialog panel scales in each time it is shown (drawing only).

#include "Engine/Core/Component.h"

namespace Game {

class PopIn : public Engine::Behaviour {
public:
    static constexpr float kDuration = 0.15f;  // seconds
    static constexpr float kFrom = 0.82f;      // the scale it starts from

    void OnActivate() override;
    void OnFrame() override;

private:
    float time_ = kDuration;
};

}  // namespace Game

#pragma once
// Carousel: turns its object about its own vertical axis.

#include "Engine/Core/Component.h"

namespace Game {

class Carousel : public Engine::Behaviour {
public:
    static constexpr int DEGREES_PER_SECOND = 30;
    void OnFrame() override;
};

}  // namespace Game

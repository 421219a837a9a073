#pragma once
// RepeatBackground: the runner's scenery, sliding down the lane during the
// play and jumping back by 50 units (its look repeats every 50) as it goes.

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Game3Manager;

class RepeatBackground : public Engine::Behaviour {
public:
    static constexpr int REPEAT_POSITION = 50;
    static constexpr int SPEED = 30;  // units per second, as the obstacles

    Engine::Ref<Game3Manager> game3Manager;
    glm::vec3 startPosition{0.0f};

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Game

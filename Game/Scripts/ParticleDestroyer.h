#pragma once
// ParticleDestroyer: removes its object (an effect) after `lifeTime` seconds
// of game time, counted from its first frame.

#include "Engine/Core/Component.h"

namespace Game {

class ParticleDestroyer : public Engine::Behaviour {
public:
    float lifeTime = 1.0f;  // set in the scene
    float time = 0.0f;

    void OnFrame() override;
};

}  // namespace Game

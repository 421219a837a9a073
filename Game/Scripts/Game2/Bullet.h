#pragma once
// Bullet: flies up the lane along its own forward axis and goes when it hits
// an enemy or passes the far end.

#include "Engine/Core/Component.h"

namespace Game {

class Bullet : public Engine::Behaviour {
public:
    static constexpr int SPEED = 5;              // units per second
    static constexpr int DESTROY_POSITION = 10;  // z beyond which it is removed

    void OnFrame() override;
    void OnCollide(const Engine::Collision& collision) override;
};

}  // namespace Game

#pragma once
// ActionBullet: a thrown object. Flies along its forward axis for half a
// second and gives a movable object it strikes a small push.

#include "Engine/Core/Component.h"

namespace Game {

class ActionBullet : public Engine::Behaviour {
public:
    static constexpr int SPEED = 10;             // units per second
    static constexpr float DESTROY_TIME = 0.5f;  // seconds it lives
    static constexpr float HIT_FORCE = 10.0f;    // size of the push
    float time = 0.0f;                           // time lived

    void OnFrame() override;
    void OnCollide(const Engine::Collision& collision) override;
};

}  // namespace Game

#pragma once
// PlayerMuvment: on the player's body. Walks with the joystick on every
// physics step, turns the body to where the camera looks and jumps.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/UI/Joystick.h"

namespace Game {

class PlayerMuvment : public Engine::Behaviour {
public:
    float speed = 5.0f;  // units per second at full deflection
    Engine::Ref<Engine::SceneObject> playerCamera;
    Engine::Ref<Engine::Joystick> joystick;
    float jumpStrength = 2.0f;  // the jump force is 100 x this
    bool isGrounded = false;    // a jump is allowed
    glm::vec2 velocity{0.0f};   // x: sideways step of the last physics step; y: forward step
    float Hor = 0.0f;
    float Ver = 0.0f;
    Engine::Ref<Engine::RigidBody> rigidb;
    // When not empty, the last provider's value replaces `speed`.
    std::vector<std::function<float()>> speedOverrides;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnCollide(const Engine::Collision& collision) override;

    // Bound to the jump control.
    void JumpButton();
};

}  // namespace Game

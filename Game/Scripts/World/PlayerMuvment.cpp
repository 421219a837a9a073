#include "Game/Scripts/World/PlayerMuvment.h"

#include "Engine/Core/Time.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

void PlayerMuvment::OnStart() {
    rigidb = GetComponent<Engine::RigidBody>();
}

void PlayerMuvment::OnPhysicsStep() {
    Engine::Transform& body = GetTransform();
    if (const Engine::SceneObject* camera = playerCamera.Get()) {
        const glm::vec3 own = body.EulerAngles();
        body.SetEulerAngles({own.x, camera->transform.EulerAngles().y, own.z});
    }
    const Engine::Joystick* stick = joystick.Get();
    Hor = stick ? stick->Horizontal() : 0.0f;
    Ver = stick ? stick->Vertical() : 0.0f;
    const float s = speedOverrides.empty() ? speed : speedOverrides.back()();
    const float dt = Engine::Time::FrameDelta();  // the physics step inside OnPhysicsStep
    velocity.y = s * Ver * dt;
    velocity.x = s * Hor * dt;
    // NOTE: a direct change of position, not a velocity given to the body.
    body.Translate({velocity.x, 0.0f, velocity.y}, Engine::Space::Self);
}

void PlayerMuvment::OnCollide(const Engine::Collision&) {
    isGrounded = true;
}

void PlayerMuvment::JumpButton() {
    if (!isGrounded) return;
    EventBus::playJumpSound.Raise();
    isGrounded = false;
    // Acts during one physics step: the height depends on the step and the mass.
    if (Engine::RigidBody* body = rigidb.Get()) body->AddForce({0.0f, 100.0f * jumpStrength, 0.0f});
}

}  // namespace Game

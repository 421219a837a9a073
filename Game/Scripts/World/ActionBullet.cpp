#include "Game/Scripts/World/ActionBullet.h"

#include <glm/glm.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"

namespace Game {

void ActionBullet::OnFrame() {
    const float dt = Engine::Time::FrameDelta();
    time += dt;
    if (time > DESTROY_TIME) Engine::Scene::Destroy(Owner());  // removed at the end of the frame
    GetTransform().Translate({0.0f, 0.0f, static_cast<float>(SPEED) * dt}, Engine::Space::Self);
}

void ActionBullet::OnCollide(const Engine::Collision& collision) {
    Engine::SceneObject* other = collision.Other();
    if (!other || other->CompareTag("Hands")) return;
    auto* body = other->GetComponent<Engine::RigidBody>();
    if (!body || collision.contacts.empty()) return;
    glm::vec3 d = collision.contacts.front().point - GetTransform().Position();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : glm::vec3(0.0f);
    // From the contact point towards this object's centre; acts during one physics step.
    body->AddForce(d * -HIT_FORCE, Engine::ForceMode::Force);
}

}  // namespace Game

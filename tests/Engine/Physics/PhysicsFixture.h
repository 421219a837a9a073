#pragma once
// A runtime with a physics system, and quick builders for grounds and balls.
// Each frame is one fixed step unless a test says otherwise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/RigidBody.h"

namespace PhysicsTest {

// Counts what physics tells its object.
struct Recorder : Engine::Component {
    std::vector<Engine::Collision> collisions;
    std::vector<Engine::Collider*> triggers;
    void OnCollide(const Engine::Collision& c) override { collisions.push_back(c); }
    void OnEnterTrigger(Engine::Collider& other) override { triggers.push_back(&other); }
    bool WantsFrame() const override { return false; }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        Engine::Log::SetEcho(false);
        runtime.AddSystem(&physics);
    }
    ~PhysicsFixture() override { runtime.RemoveSystem(&physics); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(Engine::Time::kFixedStep);
    }
    void Seconds(float s) { Steps(static_cast<int>(s / Engine::Time::kFixedStep + 0.5f)); }

    // A static box whose top is at y = top.
    Engine::SceneObject& Ground(float top = 0.0f, glm::vec3 size = {20.0f, 1.0f, 20.0f}) {
        Engine::SceneObject& o = Engine::Scene::Create("Ground");
        o.transform.localPosition = {0.0f, top - size.y * 0.5f, 0.0f};
        o.AddComponent<Engine::BoxCollider>().size = size;
        return o;
    }
    Engine::SceneObject& Ball(glm::vec3 position, float mass = 1.0f, float radius = 0.5f) {
        Engine::SceneObject& o = Engine::Scene::Create("Ball");
        o.transform.localPosition = position;
        o.AddComponent<Engine::SphereCollider>().radius = radius;
        o.AddComponent<Engine::RigidBody>().mass = mass;
        return o;
    }
    static Engine::RigidBody& Body(Engine::SceneObject& o) { return *o.GetComponent<Engine::RigidBody>(); }

    Engine::Runtime runtime;
    Engine::PhysicsSystem physics;
};

}  // namespace PhysicsTest

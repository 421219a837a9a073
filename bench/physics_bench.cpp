// Physics benchmark (not a test): the cost of one physics step with 200 live
// bodies (balls, boxes and capsules) dropped into an open box.
//
//   build-bench/physics_bench
//
// See docs/PERFORMANCE.md ("Physics") for the figures.

#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/RigidBody.h"

namespace {

using namespace Engine;

constexpr int kBodies = 200;

// A 6 x 6 m floor with walls, and the bodies in a column above it.
struct Pile {
    Runtime runtime;
    PhysicsSystem physics;
    std::vector<SceneObject*> bodies;

    Pile() {
        Log::SetEcho(false);
        runtime.AddSystem(&physics);
        auto wall = [](glm::vec3 position, glm::vec3 size) {
            SceneObject& o = Scene::Create("Wall");
            o.transform.localPosition = position;
            o.AddComponent<BoxCollider>().size = size;
        };
        wall({0, -0.5f, 0}, {6, 1, 6});
        wall({-3.5f, 3, 0}, {1, 6, 6});
        wall({3.5f, 3, 0}, {1, 6, 6});
        wall({0, 3, -3.5f}, {6, 6, 1});
        wall({0, 3, 3.5f}, {6, 6, 1});
        for (int i = 0; i < kBodies; ++i) {
            SceneObject& o = Scene::Create("Body");
            if (i % 3 == 0) {
                o.AddComponent<SphereCollider>().radius = 0.3f;
            } else if (i % 3 == 1) {
                o.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
            } else {
                auto& c = o.AddComponent<CapsuleCollider>();
                c.radius = 0.2f;
                c.height = 0.8f;
            }
            o.AddComponent<RigidBody>();
            bodies.push_back(&o);
        }
        Drop();
    }
    ~Pile() { runtime.RemoveSystem(&physics); }

    // Back up into the column, at rest.
    void Drop() {
        for (int i = 0; i < kBodies; ++i) {
            SceneObject& o = *bodies[i];
            o.transform.localPosition = {-2.0f + 1.0f * (i % 5), 1.0f + 0.8f * (i / 25),
                                         -2.0f + 1.0f * ((i / 5) % 5)};
            o.transform.SetLocalEulerAngles({i * 17.0f, i * 31.0f, 0});
            auto* body = o.GetComponent<RigidBody>();
            body->SetVelocity(glm::vec3(0));
            body->SetAngularVelocity(glm::vec3(0));
        }
    }
    void Step() { physics.OnFixedStep(Time::kFixedStep); }
};

// Falling and piling up: the first 2 s after the drop, again and again.
void BM_StepFalling(benchmark::State& state) {
    Pile pile;
    int steps = 0;
    for (auto _ : state) {
        if (++steps > 100) {
            state.PauseTiming();
            pile.Drop();
            steps = 0;
            state.ResumeTiming();
        }
        pile.Step();
    }
    state.SetLabel("200 bodies");
}
BENCHMARK(BM_StepFalling)->Unit(benchmark::kMicrosecond);

// The pile at rest (nothing sleeps: every body is simulated each step).
void BM_StepResting(benchmark::State& state) {
    Pile pile;
    for (int i = 0; i < 500; ++i) pile.Step();
    for (auto _ : state) pile.Step();
    state.SetLabel("200 bodies");
}
BENCHMARK(BM_StepResting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

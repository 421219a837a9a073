// Spawning and destroying at the awkward moments the mini-games and the world
// lean on: from a routine, inside a fixed step, spawn and destroy in one frame,
// spawn while a scene unloads; and what the render step sees after a load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

using namespace Engine;

namespace {

struct Piece : Behaviour {
    static inline int alive = 0;
    static inline int frames = 0;
    Piece() { ++alive; }
    ~Piece() override { --alive; }
    void OnFrame() override { ++frames; }
};

Template PieceTemplate() {
    return {"Piece", [](SceneObject& o) {
                o.SetTag("Piece");
                o.AddComponent<Piece>();
            }};
}

int CountTagged(Runtime& runtime, const char* tag) {
    std::vector<SceneObject*> found;
    runtime.FindAllWithTag(tag, found);
    return static_cast<int>(found.size());
}

struct Spawner : Behaviour {
    int perStep = 0;
    bool spawnAndDestroy = false;
    Routine Loop() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds{0.5f};
            Scene::Spawn(PieceTemplate(), {float(i), 0, 0}, {1, 0, 0, 0});
        }
    }
    void OnStart() override { StartRoutine(Loop()); }
    void OnPhysicsStep() override {
        for (int i = 0; i < perStep; ++i) Scene::Spawn(PieceTemplate(), {}, {1, 0, 0, 0});
    }
    void OnFrame() override {
        if (!spawnAndDestroy) return;
        SceneObject& o = Scene::Spawn(PieceTemplate(), {}, {1, 0, 0, 0});
        Scene::Destroy(o);
    }
};

// Spawns a piece from its OnDestroyed, while its scene unloads.
struct LastWish : Behaviour {
    void OnDestroyed() override { Scene::Spawn(PieceTemplate(), {}, {1, 0, 0, 0}); }
    bool WantsFrame() const override { return false; }
};

// A value the builder leaves at its default and OnStart sets: what a renderer must never show.
struct Counter : Behaviour {
    int shown = 0;  // the builder's default
    void OnStart() override { shown = 5; }
};

struct RecordingRender : System {
    std::vector<int> seen;
    void OnRender() override {
        if (SceneObject* o = Runtime::Current().FindByName("Counter"))
            if (auto* c = o->GetComponent<Counter>()) seen.push_back(c->shown);
    }
};

class SpawnTest : public ::testing::Test {
protected:
    SpawnTest() {
        Log::SetEcho(false);
        Piece::alive = Piece::frames = 0;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime.Frame(dt);
    }
    Runtime runtime;
};

TEST_F(SpawnTest, ARoutineSpawnsOnItsWaitsInGameTime) {
    Scene::Create("Spawner").AddComponent<Spawner>();
    Frames(1);
    Frames(29);  // 0.5 s after the routine began (its wait starts the frame after)
    EXPECT_EQ(CountTagged(runtime, "Piece"), 0);
    Frames(1);
    EXPECT_EQ(CountTagged(runtime, "Piece"), 1);
    Frames(120);
    EXPECT_EQ(CountTagged(runtime, "Piece"), 3);
    EXPECT_GT(Piece::frames, 0);  // spawned pieces run
}

TEST_F(SpawnTest, SpawnsDuringAFixedStepStartAndRunThatFrame) {
    Scene::Create("Spawner").AddComponent<Spawner>().perStep = 2;
    Frames(1, 0.04f);  // two fixed steps
    EXPECT_EQ(Piece::alive, 4);
    EXPECT_EQ(Piece::frames, 4);  // started before OnFrame of the same frame
}

TEST_F(SpawnTest, SpawnedAndDestroyedInOneFrameIsGoneAtItsEnd) {
    Scene::Create("Spawner").AddComponent<Spawner>().spawnAndDestroy = true;
    Frames(10);
    EXPECT_EQ(Piece::alive, 0);
    EXPECT_EQ(Piece::frames, 0);  // marked before its first frame: never runs
    EXPECT_EQ(CountTagged(runtime, "Piece"), 0);
}

TEST_F(SpawnTest, SpawnsDuringAnUnloadGoWithTheScene) {
    runtime.RegisterScene(0, "A", [] { Scene::Create("Wisher").AddComponent<LastWish>(); });
    runtime.RegisterScene(1, "B", [] {});
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1);
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    EXPECT_EQ(Piece::alive, 0);
    Frames(2);
    EXPECT_EQ(CountTagged(runtime, "Piece"), 0);
}

TEST_F(SpawnTest, TheRenderStepNeverSeesAFreshlyBuiltScenesDefaults) {
    RecordingRender render;
    runtime.AddSystem(&render);
    runtime.RegisterScene(0, "Home", [] { Scene::Create("Counter").AddComponent<Counter>(); });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(3);
    for (int i = 0; i < 3; ++i) {
        Scene::Load(0);  // game code: loads at the end of this frame
        Frames(3);
    }
    runtime.RemoveSystem(&render);
    ASSERT_EQ(render.seen.size(), 12u);
    for (int v : render.seen) EXPECT_EQ(v, 5);
}

}  // namespace

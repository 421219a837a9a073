/*
 * Checks the life cycle of scene objects, components and routines, mostly by recording callbacks
 * in one list and comparing their exact order. A frame runs queued actions first, then starts,
 * then OnFrame, and at its end removes destroyed objects and carries out a requested scene load.
 * Many tests act from inside a callback: they create, destroy, hide or load while the runtime is
 * working through the very objects concerned. The list is cleared before each test, and often
 * again after set-up, so that only the later calls are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"

using namespace Engine;

namespace {

// Global because the recorders have no link to the fixture; the order of entries is the order of
// calls across all of them.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    std::string id;
    bool spawnOnStart = false;
    void OnCreate() override { g_calls.push_back(id + ".create"); }
    void OnActivate() override { g_calls.push_back(id + ".activate"); }
    void OnDeactivate() override { g_calls.push_back(id + ".deactivate"); }
    void OnStart() override {
        g_calls.push_back(id + ".start");
        if (spawnOnStart) {
            SceneObject& o = Scene::Create("spawned");
            o.AddComponent<Recorder>("child");
        }
    }
    void OnFrame() override { g_calls.push_back(id + ".frame"); }
    void OnDestroyed() override { g_calls.push_back(id + ".destroyed"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        g_calls.clear();
        Log::SetEcho(false);
    }
    Runtime runtime;
};

Recorder& AddRecorder(SceneObject& o, const std::string& id) {
    auto& r = o.AddComponent<Recorder>();
    // The id is set after AddComponent, so OnCreate is sure to see it only where creation is held
    // back, as in a scene's builder or a BuildScope. Passing the id to AddComponent, as OnStart
    // does for "child", has it ready in time either way.
    r.id = id;
    return r;
}

}  // namespace

TEST_F(RuntimeTest, SceneComponentsAreAllCreatedBeforeAnyStarts) {
    runtime.RegisterScene(0, "Home", [] {
        AddRecorder(Scene::Create("a"), "a");
        AddRecorder(Scene::Create("b"), "b");
    });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.activate", "b.create", "b.activate"}));
    // Loading has created and activated both objects but started neither. The starts come with
    // this frame, and all of them run before the first OnFrame.
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.activate", "b.create", "b.activate",
                                                 "a.start", "b.start", "a.frame", "b.frame"}));
    EXPECT_EQ(runtime.ActiveSceneName(), "Home");
}

TEST_F(RuntimeTest, ObjectCreatedDuringStartStartsInTheSameFrame) {
    AddRecorder(Scene::Create("a"), "a").spawnOnStart = true;
    g_calls.clear();
    // The child is added while starts are being run and is still picked up in the same round, so
    // it has started before a gets its OnFrame.
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "child.create", "child.activate", "child.start",
                                                 "a.frame", "child.frame"}));
}

TEST_F(RuntimeTest, HiddenObjectIsCreatedWhenFirstShownAndStartsThatFrame) {
    SceneObject* hidden;
    {
        // Inside the scope nothing is created yet, so the object is already hidden when the scope
        // ends and OnCreate stays pending until it is first shown.
        BuildScope scope;
        hidden = &Scene::Create("hidden");
        AddRecorder(*hidden, "h");
        hidden->SetActive(false);
    }
    runtime.Frame(0.1f);
    EXPECT_TRUE(g_calls.empty());

    // Shown by something in the executor phase (like a click): starts before OnFrame.
    Ref<SceneObject> ref(hidden);
    MainThreadExecutor::Enqueue([ref] { ref->SetActive(true); });
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.create", "h.activate", "h.start", "h.frame"}));

    g_calls.clear();
    // Creation and start happen once. Hiding and showing again repeats only the activation calls,
    // and these come at once, without waiting for a frame.
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.deactivate", "h.activate"}));
}

TEST_F(RuntimeTest, DestroyIsDeferredAndRefsReadEmptyAfterTheFlush) {
    SceneObject& parent = Scene::Create("parent");
    SceneObject& child = Scene::Create("child", &parent);
    Recorder& r = AddRecorder(child, "c");
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(r);
    runtime.Frame(0.1f);
    g_calls.clear();

    runtime.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(Scene::Find("child"), nullptr) << "finds skip objects marked for destruction";
    // The child goes down with its parent at the end of this frame, and the references to it and
    // to its component turn empty as well.
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.deactivate", "c.destroyed"})) << "no frame after Destroy";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
}

TEST_F(RuntimeTest, RefToAReusedSlotStaysEmpty) {
    Ref<SceneObject> old(Scene::Create("old"));
    runtime.Destroy(*old);
    runtime.Frame(0.0f);
    // The new object may take the place in memory that the old one had, so a reference must tell
    // the two apart by more than their position.
    SceneObject& fresh = Scene::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh.Name(), "fresh");
}

TEST_F(RuntimeTest, SceneLoadReplacesAllButKeptObjects) {
    runtime.RegisterScene(0, "Home", [] {
        SceneObject& keeper = Scene::Create("keeper");
        AddRecorder(keeper, "k");
        Scene::KeepOnLoad(keeper);
        AddRecorder(Scene::Create("local"), "l");
    });
    runtime.RegisterScene(1, "Game1", [] { AddRecorder(Scene::Create("game"), "g"); });
    runtime.LoadSceneNow(0);
    runtime.Frame(0.1f);
    // This only asks for the load, so both objects of the old scene still get their OnFrame in the
    // frame that follows.
    Scene::Load("Game1");
    g_calls.clear();
    runtime.Frame(0.1f);  // the load happens at the end of this frame
    // The keeper shows up with its frame call alone: the load neither deactivates nor recreates
    // it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"k.frame", "l.frame", "l.deactivate", "l.destroyed",
                                                 "g.create", "g.activate"}));
    EXPECT_NE(runtime.FindByName("keeper"), nullptr);
    EXPECT_EQ(runtime.FindByName("local"), nullptr);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
}

TEST_F(RuntimeTest, FindsSeeActiveObjectsOnlyButPathsSeeAll) {
    SceneObject& root = Scene::Create("root");
    SceneObject& hidden = Scene::Create("hidden", &root);
    hidden.SetTag("Duck");
    Scene::Create("leaf", &hidden).SetTag("Leaf");
    hidden.SetActive(false);
    EXPECT_EQ(Scene::FindWithTag("Duck"), nullptr);
    // The leaf is active itself, but a hidden parent hides it from the finds.
    EXPECT_EQ(Scene::FindWithTag("Leaf"), nullptr);
    EXPECT_EQ(runtime.FindPath("root/hidden/leaf")->Name(), "leaf");
    // A bare name matches at any depth, not just among the roots.
    EXPECT_EQ(runtime.FindPath("leaf")->Name(), "leaf");
    hidden.SetActive(true);
    EXPECT_EQ(Scene::FindWithTag("Duck"), &hidden);

    Scene::Create("leaf");
    std::vector<std::string> ambiguous;
    // With two objects called leaf the lookup does not pick one: it returns null and lists both
    // candidates.
    EXPECT_EQ(runtime.FindPath("leaf", &ambiguous), nullptr);
    EXPECT_EQ(ambiguous.size(), 2u);
}

TEST_F(RuntimeTest, FixedStepsAreCappedAtEightAFrame) {
    struct Stepper : Behaviour {
        int steps = 0;
        float dt = 0;
        void OnPhysicsStep() override {
            ++steps;
            // During a fixed step the frame delta is the length of the step, 0.02 s, not that of
            // the frame around it.
            dt = Time::FrameDelta();
        }
    };
    auto& s = Scene::Create("s").AddComponent<Stepper>();
    runtime.Frame(0.0f);  // starts it
    runtime.Frame(0.05f);
    // 0.05 s holds two steps of 0.02 s, with 0.01 s left over.
    EXPECT_EQ(s.steps, 2);
    EXPECT_FLOAT_EQ(s.dt, 0.02f);
    s.steps = 0;
    // One second would be 50 steps. The cap keeps a long frame from causing so much catch-up work
    // that the next frame is long as well.
    runtime.Frame(1.0f);
    EXPECT_EQ(s.steps, Time::kMaxFixedStepsPerFrame);
}

TEST_F(RuntimeTest, RoutinesWaitInGameTimeAndEndWithTheirOwner) {
    struct Waiter : Behaviour {
        std::vector<double> wakes;
        Routine Run() {
            for (;;) {
                co_await WaitSeconds{0.5f};
                wakes.push_back(Time::Elapsed());
            }
        }
        void OnStart() override { StartRoutine(Run()); }
    };
    SceneObject& o = Scene::Create("w");
    auto& w = o.AddComponent<Waiter>();
    for (int i = 0; i < 60; ++i) runtime.Frame(0.05f);  // 3 s
    // Three seconds have room for six waits of 0.5 s; asking for five leaves slack for the start
    // and for rounding to whole frames.
    ASSERT_GE(w.wakes.size(), 5u);
    EXPECT_NEAR(w.wakes[1] - w.wakes[0], 0.5, 1e-6);
    runtime.Destroy(o);
    // The end of this frame frees the object and its component, so w must not be read from here
    // on.
    runtime.Frame(0.05f);
    for (int i = 0; i < 20; ++i) runtime.Frame(0.05f);  // the routine is gone with its owner: no crash
    SUCCEED();
}

TEST_F(RuntimeTest, ExecutorTakesActionsFromOtherThreads) {
    // A plain int is enough: the threads only queue the increments, and Frame runs them one after
    // another on the main thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ran] {
            for (int i = 0; i < 100; ++i) MainThreadExecutor::Enqueue([&ran] { ++ran; });
        });
    // All 400 actions are queued before the frame that is to run them.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0) << "nothing runs off the main thread";
    runtime.Frame(0.01f);
    EXPECT_EQ(ran, 400);
}

TEST_F(RuntimeTest, DisabledComponentGetsNoFrames) {
    Recorder& r = AddRecorder(Scene::Create("a"), "a");
    runtime.Frame(0.1f);
    g_calls.clear();
    // Disabling one component is reported like hiding its object, with a single deactivate call.
    r.SetEnabled(false);
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.deactivate"}));
}

TEST_F(RuntimeTest, RoutinesStoppedWhenDestroyedSurviveTheSceneUnload) {
    struct Stopper : Behaviour {
        Routine Run() {
            for (;;) co_await WaitSeconds{1.0f};
        }
        void OnStart() override { StartRoutine(Run()); }
        // A component's routines end with their owner anyway, so here the same routine is ended
        // from two sides during one destruction.
        void OnDestroyed() override { StopAllRoutines(); }
    };
    runtime.RegisterScene(0, "A", [] { Scene::Create("s").AddComponent<Stopper>(); });
    runtime.RegisterScene(1, "B", [] {});
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    runtime.Frame(0.1f);
    // The scene is unloaded while the routine is still waiting. Further down the same component is
    // destroyed on its own, which takes the other route into OnDestroyed.
    EXPECT_TRUE(runtime.LoadSceneNow(1));  // the stopped routine is not freed twice
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    runtime.Frame(0.1f);
    Scene::Destroy(*Scene::Find("s"));
    runtime.Frame(0.1f);  // stopped in the flush; the runtime's teardown follows
}

TEST_F(RuntimeTest, RoutineMayStopItselfAndItsSiblings) {
    struct SelfStopper : Behaviour {
        int steps = 0;
        Routine Run() {
            for (;;) {
                co_await NextFrame{};
                // Both routines share this count, so the second to wake brings it to 2 and calls
                // StopAllRoutines from inside a routine that is itself being stopped.
                if (++steps == 2) StopAllRoutines();
            }
        }
        void OnStart() override {
            StartRoutine(Run());
            StartRoutine(Run());
        }
    };
    auto& s = Scene::Create("s").AddComponent<SelfStopper>();
    for (int i = 0; i < 5; ++i) runtime.Frame(0.1f);
    // Each wakes once; the second wake stops both, the running one included.
    EXPECT_EQ(s.steps, 2);
}

TEST_F(RuntimeTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    struct Leaver : Behaviour {
        // Creates an object at the moment when the old scene is being cleared, so the unload must
        // notice it or it would turn up in scene B.
        void OnDestroyed() override { AddRecorder(Scene::Create("farewell"), "farewell"); }
    };
    runtime.RegisterScene(0, "A", [] { Scene::Create("l").AddComponent<Leaver>(); });
    runtime.RegisterScene(1, "B", [] { AddRecorder(Scene::Create("b"), "b"); });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    runtime.Frame(0.1f);
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    EXPECT_EQ(Scene::Find("farewell"), nullptr);
    // The late object still gets its proper end: it is destroyed with the old scene, not just
    // dropped.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "farewell.destroyed"), g_calls.end());
    ASSERT_EQ(runtime.AllComponents().size(), 1u);  // only b's: no component of a freed object
    g_calls.clear();
    runtime.Frame(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.start", "b.frame"}));
}

TEST_F(RuntimeTest, RoutineMayLoadASceneAtOnce) {
    struct Loader : Behaviour {
        Routine Run() {
            co_await NextFrame{};
            // The component is gone when this returns, so the rest of the routine must not touch
            // any member.
            Runtime::Current().LoadSceneNow(1);  // unloads this routine's own owner
            co_await NextFrame{};
        }
        Routine Idle() {
            for (;;) co_await NextFrame{};
        }
        void OnStart() override {
            // The loading routine sits between two idle ones, so entries before and after the
            // running routine vanish while the routines are being resumed.
            StartRoutine(Idle());
            StartRoutine(Run());
            StartRoutine(Idle());
        }
    };
    runtime.RegisterScene(0, "A", [] { Scene::Create("l").AddComponent<Loader>(); });
    runtime.RegisterScene(1, "B", [] { AddRecorder(Scene::Create("b"), "b"); });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    for (int i = 0; i < 4; ++i) runtime.Frame(0.1f);
    EXPECT_EQ(runtime.ActiveSceneName(), "B");
}

TEST_F(RuntimeTest, ChildThatHidesItsParentOnActivateLeavesLaterSiblingsUnactivated) {
    struct HideParent : Behaviour {
        bool armed = false;
        void OnActivate() override {
            // Unarmed during set-up, so that the first activation passes normally.
            if (armed) Owner().Parent()->SetActive(false);
        }
    };
    SceneObject& parent = Scene::Create("p");
    SceneObject& first = Scene::Create("a", &parent);
    SceneObject& second = Scene::Create("b", &parent);
    auto& hider = first.AddComponent<HideParent>();
    AddRecorder(second, "b");
    runtime.Frame(0.1f);
    parent.SetActive(false);
    hider.armed = true;
    g_calls.clear();
    parent.SetActive(true);  // a hides p again before b is reached
    EXPECT_FALSE(parent.ActiveSelf());
    // The message is built only when the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(g_calls.empty()) << g_calls.front();
    hider.armed = false;
    g_calls.clear();
    // With the hider disarmed, b is activated exactly once, so the interrupted attempt left no
    // stale state behind.
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.activate"}));
}

TEST_F(RuntimeTest, PartsAddedWhileAnObjectIsDestroyedGoWithIt) {
    struct Grower : Behaviour {
        void OnDestroyed() override {
            AddRecorder(Scene::Create("late", &Owner()), "late");  // a child of the dying object
            // Makes the owner's set of components grow while those components are being destroyed.
            // The late child above does the same to its children.
            for (int i = 0; i < 8; ++i) Owner().AddComponent<Recorder>("extra");
        }
    };
    SceneObject& o = Scene::Create("o");
    o.AddComponent<Grower>();
    AddRecorder(Scene::Create("keep"), "keep");
    runtime.Frame(0.1f);
    runtime.Destroy(o);
    runtime.Frame(0.1f);
    EXPECT_EQ(Scene::Find("o"), nullptr);
    ASSERT_EQ(runtime.AllComponents().size(), 1u);  // only keep's: none of a freed object
    g_calls.clear();
    runtime.Frame(0.1f);
    // keep had started before, so its frame is the one call left, and nothing of the late or extra
    // recorders remains.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keep.frame"}));
}

TEST_F(RuntimeTest, SceneRegisteredWhileTheOldSceneUnloadsDoesNotSpoilTheLoad) {
    struct Registrar : Behaviour {
        void OnDestroyed() override {
            // Thirty new scenes make the set of scenes grow while LoadSceneNow is in the middle of
            // switching to scene 1, so what it knows of that scene has to survive the growth.
            for (int i = 10; i < 40; ++i)
                Runtime::Current().RegisterScene(i, "Extra" + std::to_string(i), [] {});
        }
    };
    runtime.RegisterScene(0, "A", [] { Scene::Create("r").AddComponent<Registrar>(); });
    runtime.RegisterScene(1, "B", [] {});
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    EXPECT_EQ(runtime.ActiveSceneName(), "B");
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
}

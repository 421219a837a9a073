/*
 * Runs an AnimationPlayer inside a Runtime with an AnimationSystem and checks its state changes
 * and the eased movement of its visual. The fixture builds one graph of two states switched by a
 * bool, with a probe on the second that records its callbacks in a shared list. Tests set the
 * bool, run frames, then read the state, the list or the position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

struct Probe : StateBehaviour {
    void OnStateEnter(AnimationPlayer&) override { g_calls.push_back("enter"); }
    void OnStateUpdate(AnimationPlayer&) override { g_calls.push_back("update"); }
    void OnStateExit(AnimationPlayer&) override { g_calls.push_back("exit"); }
};

class AnimationPlayerTest : public ::testing::Test {
protected:
    // The last argument of AddTransition is the value that triggers it: true leads from Idle to
    // Eat, false leads back. The probe sits on Eat alone, so Idle records nothing.
    AnimationPlayerTest() {
        g_calls.clear();
        Log::SetEcho(false);
        runtime.AddSystem(&system);
        auto g = std::make_shared<AnimationGraph>();
        const int idle = g->AddState("Idle");
        const int eat = g->AddState("Eat", "bob");
        g->AddTransition(idle, eat, "Eat", true);
        g->AddTransition(eat, idle, "Eat", false);
        g->AddBehaviour<Probe>(eat);
        graph = g;
    }
    // Members die in reverse order, the system before the runtime, so it is taken out while both
    // still exist.
    ~AnimationPlayerTest() override { runtime.RemoveSystem(&system); }

    Runtime runtime;
    AnimationSystem system;
    AnimationGraphRef graph;
};

}  // namespace

TEST_F(AnimationPlayerTest, StatesFollowTheirParameterWithEnterUpdateAndExit) {
    auto scope = std::make_unique<BuildScope>();  // fields are set before the player is created
    SceneObject& o = Scene::Create("o");
    auto& player = o.AddComponent<AnimationPlayer>();
    player.graph = graph;
    scope.reset();
    runtime.Frame(0.1f);
    EXPECT_EQ(player.CurrentState(), "Idle");
    player.SetBool("Eat", true);
    runtime.Frame(0.1f);  // entered: no update in the frame it was entered
    runtime.Frame(0.1f);
    EXPECT_EQ(player.CurrentState(), "Eat");
    // Time in the state starts at 0 on entry; just the second frame adds its 0.1 s.
    EXPECT_NEAR(player.StateTime(), 0.1f, 1e-6f);
    player.SetBool("Eat", false);
    runtime.Frame(0.1f);
    EXPECT_EQ(player.CurrentState(), "Idle");
    // The frame that leaves the state adds an exit but no further update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enter", "update", "exit"}));
    player.SetBool("Missing", true);  // unknown parameters log and do nothing
    EXPECT_FALSE(player.GetBool("Missing"));
}

TEST_F(AnimationPlayerTest, TheLookEasesToTheStatesPoseAndBackHome) {
    auto scope = std::make_unique<BuildScope>();
    SceneObject& anchor = Scene::Create("table");
    anchor.transform.localPosition = {2.0f, 0.0f, 0.0f};
    SceneObject& o = Scene::Create("duck");
    SceneObject& look = Scene::Create("look", &o);
    auto& player = o.AddComponent<AnimationPlayer>();
    player.graph = graph;
    player.visual = &look;
    // The target is the anchor's x plus the offset: 2.0 - 0.5 = 1.5.
    player.poses["Eat"] = {&anchor, {-0.5f, 0.0f, 0.0f}, 0.0f};
    scope.reset();
    runtime.Frame(0.02f);
    player.SetBool("Eat", true);
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(look.transform.Position().x, 1.5f, 0.02f);
    player.SetBool("Eat", false);
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(look.transform.Position().x, 0.0f, 0.02f);
}

/*
 * Builds the state graphs for the duck, its furniture, the hands and the chickens. Each graph is a
 * star: Idle in the middle, and around it states that one switch parameter enters and leaves.
 * AddSwitchedState adds one such arm, and Single wraps it for graphs with a single state and
 * behaviour. Each public function builds its graph on the first call and returns that same shared
 * graph from then on, so a change to it reaches every user.
 */
#include "Game/Assets/AnimationGraphs.h"

#include "Game/Scripts/Behavior/BedBehavior.h"
#include "Game/Scripts/Behavior/ClothBehavior.h"
#include "Game/Scripts/Behavior/FoodBehaviour.h"
#include "Game/Scripts/Behavior/HandsHitBehavior.h"
#include "Game/Scripts/Behavior/HitBehavior.h"
#include "Game/Scripts/Behavior/ShowerBehavior.h"
#include "Game/Scripts/Behavior/SleepBehavior.h"
#include "Game/Scripts/Behavior/TableBehavior.h"
#include "Game/Scripts/Behavior/WashBehavior.h"

namespace Game::AnimationGraphs {

namespace {
// A state entered from Idle while `parameter` is on and left once it is off.
int AddSwitchedState(Engine::AnimationGraph& g, int idle, const char* name, const char* motion) {
    // The one name serves as both the state's name and its parameter, so callers register a
    // parameter spelled exactly like it. There are no direct links between arms: going from Cloth
    // to Food passes through Idle, and turning Food on does nothing until Cloth is off.
    const int s = g.AddState(name, motion);
    g.AddTransition(idle, s, name, true);
    g.AddTransition(s, idle, name, false);
    return s;
}

// `idleMotion`: furniture stands still between its pulses (the window keeps still
// things in a cached layer); "idle" breathes.
Engine::AnimationGraphRef Single(const char* parameter, const char* motion,
                                 void (*addBehaviour)(Engine::AnimationGraph&, int),
                                 const char* idleMotion = "still") {
    // addBehaviour is a plain function pointer, so the lambdas passed in can't capture anything;
    // they get the graph and the new state's index as arguments.
    auto g = std::make_shared<Engine::AnimationGraph>();
    const int idle = g->AddState("Idle", idleMotion);
    g->AddParameter(parameter);
    const int s = AddSwitchedState(*g, idle, parameter, motion);
    addBehaviour(*g, s);
    return g;
}
}  // namespace

Engine::AnimationGraphRef Duck() {
    // A function-local static is initialised once, even if several threads make the first call
    // together.
    static const Engine::AnimationGraphRef graph = [] {
        auto g = std::make_shared<Engine::AnimationGraph>();
        const int idle = g->AddState("Idle", "idle");
        for (const char* p : {"Cloth", "Food", "Wash", "Sleep", "Hit", "Run"}) g->AddParameter(p);
        g->AddBehaviour<ClothBehavior>(AddSwitchedState(*g, idle, "Cloth", "spin"));
        g->AddBehaviour<FoodBehaviour>(AddSwitchedState(*g, idle, "Food", "bob"));
        g->AddBehaviour<WashBehavior>(AddSwitchedState(*g, idle, "Wash", "shake"));
        g->AddBehaviour<SleepBehavior>(AddSwitchedState(*g, idle, "Sleep", "sleep"));
        g->AddBehaviour<HitBehavior>(AddSwitchedState(*g, idle, "Hit", "squash"));
        // Run is the one switched state here without a behaviour; it only plays its motion.
        AddSwitchedState(*g, idle, "Run", "waddle");
        return Engine::AnimationGraphRef(g);
    }();
    return graph;
}

Engine::AnimationGraphRef Table() {
    static const Engine::AnimationGraphRef graph =
        Single("Table", "pulse", [](Engine::AnimationGraph& g, int s) { g.AddBehaviour<TableBehavior>(s); });
    return graph;
}

Engine::AnimationGraphRef Bed() {
    static const Engine::AnimationGraphRef graph =
        Single("Bed", "pulse", [](Engine::AnimationGraph& g, int s) { g.AddBehaviour<BedBehavior>(s); });
    return graph;
}

Engine::AnimationGraphRef Shower() {
    static const Engine::AnimationGraphRef graph = Single(
        "Shower", "shake", [](Engine::AnimationGraph& g, int s) { g.AddBehaviour<ShowerBehavior>(s); });
    return graph;
}

Engine::AnimationGraphRef Hands() {
    // Passes "idle" in place of the default "still", so the hands keep moving between hits.
    static const Engine::AnimationGraphRef graph = Single(
        "Hit", "bob", [](Engine::AnimationGraph& g, int s) { g.AddBehaviour<HandsHitBehavior>(s); }, "idle");
    return graph;
}

Engine::AnimationGraphRef Chicken() {
    static const Engine::AnimationGraphRef graph = [] {
        auto g = std::make_shared<Engine::AnimationGraph>();
        const int idle = g->AddState("Idle", "idle");
        g->AddParameter("Run");
        AddSwitchedState(*g, idle, "Run", "waddle");
        return Engine::AnimationGraphRef(g);
    }();
    return graph;
}

}  // namespace Game::AnimationGraphs

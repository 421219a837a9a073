#pragma once
// AnimationGraph: states, named bool parameters and the transitions between
// them, plus the state behaviours of each state. It is shared; every
// AnimationPlayer makes its own behaviour instances from it.
//
// Transitions have no blend time. Once a frame (after OnFrame) a player takes
// the first transition out of its current state whose condition holds, calling
// OnStateExit on the old state's behaviours and OnStateEnter on the new one's;
// then OnStateUpdate on the current state's behaviours (not in the frame the
// state was entered). Each state names a procedural motion for the look.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AnimationPlayer;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(AnimationPlayer&) {}
    virtual void OnStateUpdate(AnimationPlayer&) {}
    virtual void OnStateExit(AnimationPlayer&) {}
};

class AnimationGraph {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

    struct State {
        std::string name;
        std::string motion;  // "idle", "bob", "shake", "sleep", "spin", "squash", "waddle", "pulse", ...
        std::vector<BehaviourFactory> behaviours;
    };
    struct Condition {
        int parameter;
        bool value;
    };
    struct Transition {
        int from;  // kAnyState: from every state but `to`
        int to;
        std::vector<Condition> conditions;  // all must hold
    };
    static constexpr int kAnyState = -1;

    int AddParameter(std::string name, bool initial = false);
    int AddState(std::string name, std::string motion = "idle");
    // Condition "parameter == value" on the transition from -> to.
    void AddTransition(int from, int to, std::string_view parameter, bool value);
    void AddTransition(Transition transition) { transitions.push_back(std::move(transition)); }
    template <typename T>
    void AddBehaviour(int state) {
        states[static_cast<size_t>(state)].behaviours.push_back([] { return std::make_unique<T>(); });
    }

    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    std::vector<State> states;
    std::vector<std::string> parameters;
    std::vector<bool> initialValues;
    std::vector<Transition> transitions;
    int defaultState = 0;
};

using AnimationGraphRef = std::shared_ptr<const AnimationGraph>;

}  // namespace Engine

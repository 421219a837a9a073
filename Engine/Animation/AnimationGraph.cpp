/*
 * Builds and searches the graph's tables, in which transitions refer to states and parameters by
 * vector index, so reordering or removing entries would redirect existing transitions.
 */
#include "Engine/Animation/AnimationGraph.h"

#include <cassert>

namespace Engine {

int AnimationGraph::AddParameter(std::string name, bool initial) {
    // A known name keeps its first initial value, and the two parallel vectors stay equally long.
    if (int existing = ParameterIndex(name); existing >= 0) return existing;
    parameters.push_back(std::move(name));
    initialValues.push_back(initial);
    return static_cast<int>(parameters.size()) - 1;
}

int AnimationGraph::AddState(std::string name, std::string motion) {
    states.push_back({std::move(name), std::move(motion), {}});
    return static_cast<int>(states.size()) - 1;
}

void AnimationGraph::AddTransition(int from, int to, std::string_view parameter, bool value) {
    int p = ParameterIndex(parameter);
    // A parameter created here starts false, so a condition on false holds from the beginning.
    if (p < 0) p = AddParameter(std::string(parameter));
    transitions.push_back({from, to, {{p, value}}});
}

int AnimationGraph::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) return static_cast<int>(i);
    return -1;
}

int AnimationGraph::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine

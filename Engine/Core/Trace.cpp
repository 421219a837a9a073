/*
 * Keeps one process-wide map of counters, created on first use and reached by each method through
 * Counters().
 */
#include "Engine/Core/Trace.h"

namespace Engine {

namespace {
std::map<std::string, int, std::less<>>& Counters() {
    static std::map<std::string, int, std::less<>> counters;
    return counters;
}
}  // namespace

void Trace::Count(std::string_view name) {
    auto& counters = Counters();
    // std::less<> lets find take the string_view as it is; a std::string is built only for a new
    // name.
    auto it = counters.find(name);
    if (it == counters.end()) {
        counters.emplace(std::string(name), 1);
    } else if (it->second < 1'000'000'000) {
        ++it->second;
    }
}

int Trace::Get(std::string_view name) {
    auto& counters = Counters();
    auto it = counters.find(name);
    return it == counters.end() ? 0 : it->second;
}

void Trace::Reset() {
    Counters().clear();
}

const std::map<std::string, int, std::less<>>& Trace::All() {
    return Counters();
}

}  // namespace Engine

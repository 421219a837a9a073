#pragma once
// Trace: counters of named happenings (events raised, sounds played) that the
// scenario runner and tests read. Main thread only; no allocation once a name
// has been seen.

#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Trace {
public:
    static void Count(std::string_view name);
    static int Get(std::string_view name);
    static void Reset();
    static const std::map<std::string, int, std::less<>>& All();
};

}  // namespace Engine

#pragma once
// Clock: the one source of "now" (UTC). Tests and scenarios set it; the
// headless front end moves it with every frame.

#include <chrono>

namespace Engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

class Clock {
public:
    static UtcTime UtcNow();
    // Fixes the clock at `time` (it then moves only with Advance).
    static void Set(UtcTime time);
    // Moves the set clock; on the system clock it adds a lasting offset.
    static void Advance(std::chrono::microseconds delta);
    // Back to the system clock.
    static void UseSystem();
    static bool IsSet();
};

}  // namespace Engine

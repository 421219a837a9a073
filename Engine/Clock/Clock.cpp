#include "Engine/Clock/Clock.h"

#include <mutex>

namespace Engine {

namespace {
// NOTE: the ad SDK's worker thread reads the clock too, hence the lock.
struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    UtcTime fixedTime{};
    // Added to the system clock when it is not fixed (Advance without Set).
    std::chrono::microseconds offset{0};
};

ClockState& State() {
    static ClockState state;
    return state;
}

UtcTime SystemNow() {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}
}  // namespace

UtcTime Clock::UtcNow() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.fixed) return state.fixedTime;
    return SystemNow() + state.offset;
}

void Clock::Set(UtcTime time) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.fixed = true;
    state.fixedTime = time;
}

void Clock::Advance(std::chrono::microseconds delta) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.fixed)
        state.fixedTime += delta;
    else
        state.offset += delta;
}

void Clock::UseSystem() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.fixed = false;
    state.offset = std::chrono::microseconds{0};
}

bool Clock::IsSet() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.fixed;
}

}  // namespace Engine

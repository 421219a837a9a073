#pragma once
// Game time, read by components. All in seconds.

#include <cstdint>

namespace Engine {

class Time {
public:
    // The current frame's game time step (the fixed step inside OnPhysicsStep).
    static float FrameDelta();
    // Game time since the runtime started.
    static double Elapsed();
    static float FixedStep() { return kFixedStep; }
    static uint64_t FrameCount();

    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
};

}  // namespace Engine

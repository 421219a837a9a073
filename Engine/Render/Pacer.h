#pragma once
// Pacer: waits between the window's frames. Vsync where the driver honours it,
// otherwise a 60 fps cap on frame deadlines; with idle pacing on, FramePacer's rate
// (Engine/Core/FramePacing.h): 30 fps while only rest motion runs, and no frame at all
// while nothing moves, until an event or a wake-up. Waits end early on any event, so
// input is answered by the very next frame.

#include <chrono>
#include <limits>

#include "Engine/Core/FramePacing.h"

namespace Engine {

class Pacer {
public:
    using Clock = std::chrono::steady_clock;

    // `uncapped`: no vsync, no cap (benchmarks). `idle`: lower the rate when idle.
    Pacer(bool uncapped, bool idle);

    // After each presented frame, with what it saw: waits until the next one is due.
    // `wakeIn` adds a wake-up of the front end's own (seconds; the clock's next minute).
    void FrameDone(FramePacer::Frame frame, double wakeIn);
    // Before a frame (the browser's loop, which cannot wait): whether one is due now.
    bool Due(bool input) const;
    // The window was hidden: start over at the full rate.
    void Resume();
    bool Vsync() const { return vsync_; }
    // Still finding out (the first frames) whether swaps wait for the display.
#ifndef __EMSCRIPTEN__
    bool Probing() const {
        return !uncapped_ && probing_;
    }
#else
    bool Probing() const {
        return false;
    }
#endif
    FramePacer::Rate Rate() const {
        return pacer_.Current();
    }
    // The longest frame time the next frame may take: a stall or a window drag is clamped
    // to 0.1 s, but a wait the pacer chose counts in full (game time stays right).
    float MaxDt() const;

private:
    double Now() const {
        return std::chrono::duration<double>(Clock::now() - origin_).count();
    }
    // Waits for an event until `until` (Now() seconds; infinity: until an event).
    void WaitEventUntil(double until);

    bool idle_;
    bool vsync_ = false;
    Clock::time_point origin_;
    double last_ = 0.0;  // when the last frame started
#ifndef __EMSCRIPTEN__
    bool uncapped_;
    bool vsyncAsked_ = false;
    bool probing_ = true;
    int probeFrames_ = 0;
    double probeTotal_ = 0.0;
    double deadline_ = 0.0;  // of the next frame at the full rate
    double slept_ = 0.0;     // seconds of the last wait beyond a full-rate frame
#else
    double wakeAt_ = std::numeric_limits<double>::infinity();
#endif
    FramePacer pacer_;
};

}  // namespace Engine

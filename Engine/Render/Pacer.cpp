#include "Engine/Render/Pacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "Engine/Log/Log.h"

namespace Engine {

Pacer::Pacer(bool uncapped, bool idle)
    : idle_(idle && !uncapped), origin_(Clock::now()), uncapped_(uncapped) {
    if (!uncapped_)
        vsyncAsked_ = SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
}

void Pacer::WaitEventUntil(double until) {
    for (;;) {
        const double left = until - Now();
        if (left <= 0.0) return;
        // NOTE: a null event leaves the event in the queue for the loop's poll.
        const int ms = std::isinf(left) ? -1 : static_cast<int>(std::ceil(std::min(left, 3600.0) * 1000.0));
        if (ms < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, ms)) return;
        if (ms < 0) return;  // an error: do not spin
    }
}

void Pacer::FrameDone(FramePacer::Frame frame, double wakeIn) {
    const double now = Now();
    const double interval = now - last_;
    slept_ = 0.0;
    if (uncapped_) {
        last_ = now;
        return;
    }
    // Decide once from the first frames whether swaps wait for the display.
    if (probing_ && ++probeFrames_ > 1) {
        probeTotal_ += interval;
        if (probeFrames_ >= 31) {
            probing_ = false;
            vsync_ = vsyncAsked_ && probeTotal_ / 30.0 > 0.011;  // waits: about 16.7 ms per swap
            if (!vsync_) Log::Info("RENDER: no vsync, capping at 60 frames per second");
            deadline_ = now;
        }
    }
    if (probing_) {
        last_ = now;
        return;
    }
    frame.activity.wakeIn = std::min(frame.activity.wakeIn, wakeIn);
    const FramePacer::Rate rate = idle_ ? pacer_.Update(now, frame) : FramePacer::Rate::Full;
    if (rate == FramePacer::Rate::Full) {
        last_ = now;
        if (vsync_) return;
        deadline_ += FramePacer::kFullInterval;
        if (deadline_ < now - 0.05) deadline_ = now;  // fell behind: no catch-up burst
        std::this_thread::sleep_until(
            origin_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadline_)));
        last_ = Now();
        return;
    }
    // Slower: the next frame when its interval is over or a wake-up is due, sooner on an event.
    // (With vsync the swap waits up to one more display frame.)
    const double started = last_;
    const double wake = now + pacer_.WakeIn();
    double until = std::min(started + pacer_.Interval() - (vsync_ ? FramePacer::kFullInterval : 0.0), wake);
    WaitEventUntil(until);
    last_ = Now();
    deadline_ = last_;
    slept_ = std::max(0.0, last_ - started - FramePacer::kFullInterval);
}

float Pacer::MaxDt() const {
    return static_cast<float>(0.1 + slept_);
}

bool Pacer::Due(bool) const {
    return true;  // the native loop waited in FrameDone
}

void Pacer::Resume() {
    deadline_ = last_ = Now();
    slept_ = 0.0;
    pacer_.Reset(last_);
}

}  // namespace Engine

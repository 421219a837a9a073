#include <algorithm>

#include "Engine/Render/Pacer.h"

namespace Engine {

// The browser's frame callback paces the loop and nothing may block: an idle frame is
// skipped instead (30 fps by every other callback, none while nothing moves).
Pacer::Pacer(bool, bool idle) : idle_(idle), vsync_(true), origin_(Clock::now()) {}

void Pacer::WaitEventUntil(double) {}

void Pacer::FrameDone(FramePacer::Frame frame, double wakeIn) {
    const double now = Now();
    last_ = now;
    if (!idle_) return;
    frame.activity.wakeIn = std::min(frame.activity.wakeIn, wakeIn);
    pacer_.Update(now, frame);
    wakeAt_ = now + pacer_.WakeIn();
}

float Pacer::MaxDt() const {
    // Callbacks passed on purpose count in full; a page that was hidden does not leap.
    if (pacer_.Current() == FramePacer::Rate::Full) return 0.1f;
    return static_cast<float>(0.1 + std::max(0.0, Now() - last_));
}

bool Pacer::Due(bool input) const {
    if (input || !idle_) return true;
    const double now = Now();
    // A little early: the callback comes at the display's rate.
    return now >= std::min(last_ + pacer_.Interval() - 0.25 * FramePacer::kFullInterval, wakeAt_);
}

void Pacer::Resume() {
    last_ = Now();
    pacer_.Reset(last_);
}

}  // namespace Engine

/*
 * Collects one frame's activity in static state, then turns it into a drawing rate. Note and
 * WakeIn merge reports until Take hands them over and clears them; Update reads such a report
 * inside its Frame, and Interval converts the chosen rate to seconds.
 */
#include "Engine/Core/FramePacing.h"

#include <algorithm>

namespace Engine {

FrameActivity::Report FrameActivity::report_;
std::set<int> FrameActivity::playScenes_;

void FrameActivity::Note(Motion motion) {
    report_.motion = std::max(report_.motion, motion);
}

void FrameActivity::WakeIn(double seconds) {
    // The earliest wake-up wins; an overdue one counts as 0, which Update treats as activity.
    report_.wakeIn = std::min(report_.wakeIn, std::max(seconds, 0.0));
}

FrameActivity::Report FrameActivity::Take() {
    const Report r = report_;
    report_ = {};
    return r;
}

void FrameActivity::SetPlayScenes(std::set<int> indices) {
    playScenes_ = std::move(indices);
}

bool FrameActivity::IsPlayScene(int index) {
    return playScenes_.count(index) > 0;
}

FramePacer::Rate FramePacer::Update(double now, const Frame& frame) {
    // A routine resuming next frame is as good as moving.
    const bool active = frame.input || frame.adShowing || frame.playScene ||
                        frame.activity.motion == FrameActivity::Motion::Full || frame.activity.wakeIn <= 0.0;
    // The first call counts as activity, so pacing starts with a full-rate hold.
    if (active || !started_) lastActive_ = now;
    started_ = true;
    wakeIn_ = frame.activity.wakeIn;
    // With the last activity at 10.0, 12.9 is still Full and 13.0 is not.
    if (now - lastActive_ < kHoldSeconds)
        rate_ = Rate::Full;
    else if (frame.activity.motion == FrameActivity::Motion::Rest)
        rate_ = Rate::Half;
    else
        rate_ = Rate::OnChange;
    return rate_;
}

double FramePacer::Interval() const {
    switch (rate_) {
        case Rate::Full:
            return kFullInterval;
        case Rate::Half:
            return kHalfInterval;
        case Rate::OnChange:
            break;
    }
    return std::numeric_limits<double>::infinity();
}

void FramePacer::Reset(double now) {
    rate_ = Rate::Full;
    lastActive_ = now;
    wakeIn_ = std::numeric_limits<double>::infinity();
}

}  // namespace Engine

/*
 * Activation rewinds the clock and sets the starting scale; OnFrame then eases visualScale to 1
 * and does nothing more once kDuration has passed.
 */
#include "Game/Scripts/Ui/PopIn.h"

#include <algorithm>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UiRect.h"

namespace Game {

void PopIn::OnActivate() {
    time_ = 0.0f;
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);  // shown by a routine, say
    if (auto* rect = GetComponent<Engine::UiRect>()) rect->visualScale = kFrom;
}

void PopIn::OnFrame() {
    if (time_ >= kDuration) return;
    time_ += Engine::Time::FrameDelta();
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
    const float t = std::clamp(time_ / kDuration, 0.0f, 1.0f);
    // Halfway through, ease is 0.875 and the scale is 0.82 + 0.18 * 0.875 = 0.9775.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // fast, then settling
    if (auto* rect = GetComponent<Engine::UiRect>()) rect->visualScale = kFrom + (1.0f - kFrom) * ease;
}

}  // namespace Game

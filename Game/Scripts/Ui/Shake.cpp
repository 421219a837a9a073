/*
 * Play rewinds the clock; OnFrame then offsets the rect sideways by a sine whose swing shrinks
 * linearly to zero over kDuration.
 */
#include "Game/Scripts/Ui/Shake.h"

#include <cmath>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UiRect.h"

namespace Game {

void Shake::Play() {
    time_ = 0.0f;
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
}

void Shake::OnFrame() {
    if (!Playing()) return;
    time_ += Engine::Time::FrameDelta();
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
    auto* rect = GetComponent<Engine::UiRect>();
    if (!rect) return;
    const float left = 1.0f - time_ / kDuration;
    // At 0.2 s the swing is at most 8 pixels; the frame that reaches kDuration writes exactly 0,
    // so no offset remains.
    rect->visualOffset.x = Playing() ? kAmplitude * left * std::sin(time_ * kRate * 6.2831853f) : 0.0f;
}

void Shake::OnDeactivate() {
    time_ = kDuration;
    if (auto* rect = GetComponent<Engine::UiRect>()) rect->visualOffset.x = 0.0f;
}

}  // namespace Game

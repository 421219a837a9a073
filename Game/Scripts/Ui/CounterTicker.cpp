/*
 * Parses the source label's text each frame and eases this object's own text towards that number.
 * from_ and to_ are the ends of the current tick and time_ its clock; from kDuration on, the shown
 * number is to_.
 */
#include "Game/Scripts/Ui/CounterTicker.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"

namespace Game {

// False for empty text or for characters after the number, though the latter case still overwrites
// value.
bool CounterTicker::Read(long long& value) const {
    const auto* s = source.Get();
    if (!s || s->text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(s->text.c_str(), &end, 10);
    return end && *end == '\0';
}

void CounterTicker::OnStart() {
    if (Read(to_)) from_ = to_;
    time_ = kDuration;
}

void CounterTicker::OnFrame() {
    auto* text = GetComponent<Engine::Text>();
    long long value = 0;
    if (!text || !Read(value)) {
        if (text && source.Get()) text->text = source.Get()->text;
        return;
    }
    if (!settled_) {  // the balance the scene starts with shows at once
        settled_ = true;
        from_ = to_ = value;
        time_ = kDuration;
    }
    if (value != to_) {
        // From what is shown now to the new value.
        const float t = std::min(time_ / kDuration, 1.0f);
        // Restarting from the number on screen avoids a jump: 0.25 s into a tick from 100 to 200,
        // a new value of 300 starts from 150.
        from_ = from_ + std::llround(double(to_ - from_) * t);
        to_ = value;
        time_ = 0.0f;
    }
    if (time_ < kDuration) Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
    time_ += Engine::Time::FrameDelta();
    const float t = std::min(time_ / kDuration, 1.0f);
    const long long shown = t >= 1.0f ? to_ : from_ + std::llround(double(to_ - from_) * t);
    if (t >= 1.0f) from_ = to_;
    const std::string s = std::to_string(shown);
    if (text->text != s) text->text = s;
}

}  // namespace Game

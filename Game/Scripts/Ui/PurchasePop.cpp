/*
 * Play rewinds the clock, shows the label and sparks and runs OnFrame at once. OnFrame derives
 * offsets, scale and alpha from the elapsed time alone, then hides everything at kDuration.
 * Playing again midway restarts the pop.
 */
#include "Game/Scripts/Ui/PurchasePop.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"

namespace Game {

void PurchasePop::Play(const std::string& text) {
    time_ = 0.0f;
    if (auto* o = label.Get()) {
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
        o->SetActive(true);
    }
    for (auto& s : sparks)
        if (auto* o = s.Get()) o->SetActive(true);
    // Poses everything for the new run now, replacing what the last run left.
    OnFrame();
}

void PurchasePop::OnFrame() {
    if (time_ >= kDuration) return;
    time_ += Engine::Time::FrameDelta();
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);
    if (time_ >= kDuration) {
        Hide();
        return;
    }
    const float t = time_ / kDuration;
    // Opaque for the first half, then fading: t = 0.75 gives 0.5.
    const float fade = std::clamp((1.0f - t) * 2.0f, 0.0f, 1.0f);
    if (auto* o = label.Get()) {
        // Negative y is up; the square root makes the rise fast at first, with half of kRise
        // covered at t = 0.25.
        if (auto* r = o->GetComponent<Engine::UiRect>()) r->visualOffset.y = -kRise * std::sqrt(t);
        if (auto* text = o->GetComponent<Engine::Text>()) text->color.a = fade;
    }
    const float out = 1.0f - (1.0f - t) * (1.0f - t);
    for (size_t i = 0; i < sparks.size(); ++i) {
        auto* o = sparks[i].Get();
        if (!o) continue;
        // Spreads the sparks evenly, starting half a step clockwise from the top: four fly at 45,
        // 135, 225 and 315 degrees.
        const float angle = 6.2831853f * (float(i) + 0.5f) / float(sparks.size());
        if (auto* r = o->GetComponent<Engine::UiRect>()) {
            r->visualOffset = glm::vec2(std::sin(angle), -std::cos(angle)) * kBurst * out;
            r->visualScale = 1.0f - 0.6f * t;
        }
        if (auto* image = o->GetComponent<Engine::Image>()) image->iconColor.a = fade;
    }
}

void PurchasePop::Hide() {
    if (auto* o = label.Get()) o->SetActive(false);
    for (auto& s : sparks)
        if (auto* o = s.Get()) o->SetActive(false);
}

}  // namespace Game

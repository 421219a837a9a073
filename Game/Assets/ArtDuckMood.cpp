/*
 * Turns the times since the last care into a mood, and the mood into what is shown on the duck.
 * OnFrame rereads the stored times only every kCheckEvery seconds and keeps the result in mood_,
 * while Show runs on each frame because the bubble and hearts move. Sleepiness has no object here:
 * it goes to DuckFace as a flag.
 */
#include "Game/Assets/ArtDuckMood.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/Time.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"

namespace Game::Art {

// Needs and happiness are judged apart, so both can be true: food 10800 and wash 3 give hungry and
// happy. Show settles it by letting happy hide the needs. Play time has no need of its own.
DuckMood::Mood DuckMood::From(double food, double wash, double sleep, double game) {
    Mood m;
    m.hungry = food >= kOverdue;
    m.dirty = wash >= kOverdue;
    m.sleepy = sleep >= kOverdue;
    // A stored time ahead of the clock is no care just given.
    const auto fresh = [](double s) { return s >= 0.0 && s < kHappyFor; };
    m.happy = fresh(food) || fresh(wash) || fresh(sleep) || fresh(game);
    return m;
}

void DuckMood::OnStart() {
    // A full interval makes the OnFrame call below read the store at once, so the right mood shows
    // from the start.
    sinceCheck_ = kCheckEvery;
    OnFrame();
}

void DuckMood::OnFrame() {
    const float dt = Engine::Time::FrameDelta();
    time_ += dt;
    sinceCheck_ += dt;
    if (sinceCheck_ >= kCheckEvery) {
        sinceCheck_ = 0.0f;
        // The text is read first, as the bars do: reading it creates a missing time.
        const auto since = [](const std::string& (*text)(), const std::string& (*copy)()) {
            // Kept as its own statement because C++ does not fix the order in which call arguments
            // are evaluated.
            const std::string& t = text();
            return Timestamp::SecondsSinceOrZero(t, copy());
        };
        mood_ = From(since(&Prefs::GetLastFoodTime, &Prefs::GetLastFoodTimeUtc),
                     since(&Prefs::GetLastWashTime, &Prefs::GetLastWashTimeUtc),
                     since(&Prefs::GetLastSleepTime, &Prefs::GetLastSleepTimeUtc),
                     since(&Prefs::GetLastGameTime, &Prefs::GetLastGameTimeUtc));
    }
    Show(mood_);
}

void DuckMood::Show(const Mood& mood) {
    const auto set = [](const Engine::Ref<Engine::SceneObject>& ref, bool on) {
        if (auto* o = ref.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
    };
    set(hungry, mood.hungry && !mood.happy);
    set(dirty, mood.dirty && !mood.happy);
    set(happy, mood.happy);
    if (auto* f = face.Get()) f->sleepy = mood.sleepy && !mood.happy;
    if (auto* h = hungry.Get(); h && h->ActiveSelf()) {  // the bubble bobs
        h->transform.localScale = glm::vec3(1.0f + 0.05f * std::sin(time_ * 4.0f));
        Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Rest);
    }
    if (!mood.happy) return;
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Full);  // the hearts after a care
    // Hearts rise and fade in turn.
    for (size_t i = 0; i < hearts.size(); ++i) {
        auto* heart = hearts[i].Get();
        if (!heart) continue;
        // One rise takes 1.5 s, with the hearts a third apart: at time_ 0.75 their t is 0.5, 0.83
        // and 0.17.
        const float t = std::fmod(time_ / 1.5f + float(i) / float(hearts.size()), 1.0f);
        // Subtracting 1 centres exactly three hearts, at x = -0.22, 0 and 0.22; another array size
        // needs another offset.
        heart->transform.localPosition = {(float(i) - 1.0f) * 0.22f + 0.05f * std::sin(t * 6.2832f),
                                          0.45f * t, 0.0f};
        // Grows from nothing to 0.875 at t = 0.25, then shrinks to half size by the end of the
        // rise.
        heart->transform.localScale = glm::vec3(std::min(t * 4.0f, 1.0f) * (1.0f - t * 0.5f));
    }
}

}  // namespace Game::Art

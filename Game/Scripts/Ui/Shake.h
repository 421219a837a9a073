#pragma once
// Shake: a quick side-to-side shake of a UI element (drawing only), e.g. an
// item the player cannot afford yet.

#include "Engine/Core/Component.h"

namespace Game {

class Shake : public Engine::Behaviour {
public:
    static constexpr float kDuration = 0.4f;    // seconds
    static constexpr float kAmplitude = 16.0f;  // reference pixels
    static constexpr float kRate = 9.0f;        // swings a second

    void Play();
    bool Playing() const { return time_ < kDuration; }
    void OnFrame() override;
    void OnDeactivate() override;

private:
    float time_ = kDuration;
};

}  // namespace Game

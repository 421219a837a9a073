#pragma once
// DuckMood: how the duck looks about its needs (look only; it changes nothing
// the game reads). A need whose bar is full (three hours or more since it was
// met) shows: hungry - a thought bubble with a dish; dirty - mud spots; sleepy -
// drooping eyes. Right after any care the duck is happy: hearts rise from its
// head. Display-free. The home scene adds it (Art::AddDuckMood).

#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Assets/ArtDuckFace.h"

namespace Game::Art {

class DuckMood : public Engine::Behaviour {
public:
    static constexpr double kOverdue = 10800.0;  // seconds: the need bar is full
    static constexpr double kHappyFor = 6.0;     // seconds of hearts after a care action
    static constexpr float kCheckEvery = 0.25f;  // seconds between reads of the store

    Engine::Ref<Engine::SceneObject> hungry, dirty, happy;
    std::array<Engine::Ref<Engine::SceneObject>, 3> hearts;
    Engine::Ref<DuckFace> face;

    struct Mood {
        bool hungry = false, dirty = false, sleepy = false, happy = false;
    };
    // From the seconds since each need was met.
    static Mood From(double food, double wash, double sleep, double game);

    void OnStart() override;
    void OnFrame() override;

private:
    void Show(const Mood& mood);
    float sinceCheck_ = kCheckEvery;
    float time_ = 0.0f;
    Mood mood_;
};

}  // namespace Game::Art

#pragma once
// DuckFace: the small life of the duck's face, driven by the motion its
// animation player is showing. It blinks now and then; asleep its eyes are
// shut and "z"s float up from its head; a hit makes it squeeze its eyes.
// Look only: it changes nothing the game reads. Display-free.

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game::Art {

class DuckFace : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> head;
    Engine::Ref<Engine::SceneObject> eyeL, eyeR;
    Engine::Ref<Engine::SceneObject> sleepZ[3];  // the floating "z"s, shown while asleep
    bool sleepy = false;                         // drooping eyes while awake (DuckMood)
    static constexpr float kSleepyEyes = 0.45f;  // how open they are then

    static constexpr float kBlinkEvery = 3.6f;    // seconds between blinks
    static constexpr float kBlinkLength = 0.14f;  // seconds the eyes stay shut
    static constexpr float kZCycle = 1.8f;        // seconds for one "z" to rise and vanish

    void OnStart() override;
    void OnFrame() override;
    // How open the eyes are (1 open, small: shut) for a motion and the times in it and alive.
    static float EyeOpening(const std::string& motion, float stateTime, float lifeTime);

private:
    Engine::Ref<Engine::AnimationPlayer> player_;
    float life_ = 0.0f;
};

}  // namespace Game::Art

#pragma once
// Sound: the one sound service. Survives scene loads, plays the eleven
// effects that other components ask for through the event bus, and switches
// the music (its audio source's own clip). A second Sound destroys itself.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Game {

class Sound : public Engine::Behaviour {
public:
    Engine::ClipPtr ball, chicken, click, cloth, crash, food, hit, jump, sleep, wash, win;
    Engine::Ref<Engine::AudioSource> audioSource;
    static inline Engine::Ref<Sound> instance;

    void PlayClickSound();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;
    bool WantsFrame() const override { return false; }

private:
    void InitializeMusic();
    void SwitchMusic(bool value);
    void PlayBallSound();
    void PlayChickenSound();
    void PlayClothSound();
    void PlayCrashSound();
    void PlayFoodSound();
    void PlayHitSound();
    void PlayJumpSound();
    void PlaySleepSound();
    void PlayWashSound();
    void PlayWinSound();
    void Play(const Engine::ClipPtr& clip);
};

}  // namespace Game

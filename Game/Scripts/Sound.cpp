/*
 * Keeps one sound object alive across scenes and turns event-bus signals into playback. OnCreate
 * settles which object stays, OnStart subscribes the handlers and starts or stops the music, and
 * OnDestroyed undoes the subscriptions. Music and effects share one audio source: music uses Play
 * and Stop, while effects go through PlayOnce. The saved music setting governs the music alone, so
 * effects are still requested when it is off.
 */
#include "Game/Scripts/Sound.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"

namespace Game {

// The first object to arrive claims instance. A later one destroys its owner and returns before it
// can replace instance or ask to be kept across loads.
void Sound::OnCreate() {
    if (instance && instance.Get() != this) {
        Engine::Scene::Destroy(Owner());
        return;
    }
    instance = this;
    Engine::Scene::KeepOnLoad(Owner());
}

void Sound::OnStart() {
    // Each subscription has its counterpart in OnDestroyed, so a new event must be added in both
    // places.
    EventBus::switchMusic.Subscribe<&Sound::SwitchMusic>(*this);
    EventBus::playBallSound.Subscribe<&Sound::PlayBallSound>(*this);
    EventBus::playChickenSound.Subscribe<&Sound::PlayChickenSound>(*this);
    EventBus::playClickSound.Subscribe<&Sound::PlayClickSound>(*this);
    EventBus::playClothSound.Subscribe<&Sound::PlayClothSound>(*this);
    EventBus::playCrashSound.Subscribe<&Sound::PlayCrashSound>(*this);
    EventBus::playFoodSound.Subscribe<&Sound::PlayFoodSound>(*this);
    EventBus::playHitSound.Subscribe<&Sound::PlayHitSound>(*this);
    EventBus::playJumpSound.Subscribe<&Sound::PlayJumpSound>(*this);
    EventBus::playSleepSound.Subscribe<&Sound::PlaySleepSound>(*this);
    EventBus::playWashSound.Subscribe<&Sound::PlayWashSound>(*this);
    EventBus::playWinSound.Subscribe<&Sound::PlayWinSound>(*this);
    InitializeMusic();
}

void Sound::OnDestroyed() {
    EventBus::switchMusic.Unsubscribe<&Sound::SwitchMusic>(*this);
    EventBus::playBallSound.Unsubscribe<&Sound::PlayBallSound>(*this);
    EventBus::playChickenSound.Unsubscribe<&Sound::PlayChickenSound>(*this);
    EventBus::playClickSound.Unsubscribe<&Sound::PlayClickSound>(*this);
    EventBus::playClothSound.Unsubscribe<&Sound::PlayClothSound>(*this);
    EventBus::playCrashSound.Unsubscribe<&Sound::PlayCrashSound>(*this);
    EventBus::playFoodSound.Unsubscribe<&Sound::PlayFoodSound>(*this);
    EventBus::playHitSound.Unsubscribe<&Sound::PlayHitSound>(*this);
    EventBus::playJumpSound.Unsubscribe<&Sound::PlayJumpSound>(*this);
    EventBus::playSleepSound.Unsubscribe<&Sound::PlaySleepSound>(*this);
    EventBus::playWashSound.Unsubscribe<&Sound::PlayWashSound>(*this);
    EventBus::playWinSound.Unsubscribe<&Sound::PlayWinSound>(*this);
}

// Fetches the source that SwitchMusic and Play use later, then applies the saved setting; with no
// source there is nothing to start or stop.
void Sound::InitializeMusic() {
    audioSource = GetComponent<Engine::AudioSource>();
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (Prefs::GetMusic()) {
        source->Play();
    } else {
        source->Stop();
    }
}

void Sound::SwitchMusic(bool value) {
    // Saved first and regardless of the source, so the choice is kept even when there is nothing
    // to play it on.
    Prefs::SetMusic(value);
    if (auto* source = audioSource.Get()) {
        if (value) {
            source->Play();
        } else {
            source->Stop();
        }
    }
    PlayClickSound();
}

void Sound::Play(const Engine::ClipPtr& clip) {
    if (auto* source = audioSource.Get()) source->PlayOnce(clip, 1.0f);
}

void Sound::PlayBallSound() {
    Play(ball);
}
void Sound::PlayChickenSound() {
    Play(chicken);
}
void Sound::PlayClickSound() {
    Play(click);
}
void Sound::PlayClothSound() {
    Play(cloth);
}
void Sound::PlayCrashSound() {
    Play(crash);
}
void Sound::PlayFoodSound() {
    Play(food);
}
void Sound::PlayHitSound() {
    Play(hit);
}
void Sound::PlayJumpSound() {
    Play(jump);
}
void Sound::PlaySleepSound() {
    Play(sleep);
}
void Sound::PlayWashSound() {
    Play(wash);
}
void Sound::PlayWinSound() {
    Play(win);
}

}  // namespace Game

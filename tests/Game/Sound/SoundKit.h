#pragma once
// A game world for the sound tests: the GameFixture plus the audio system, a
// device that records what it is asked to play, short test clips and two small
// scenes ("Home" and "Game1") that each carry their own Sound object.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Game/Scripts/Click.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Sound.h"
#include "Game/Scripts/ToggleClick.h"
#include "tests/Game/GameFixture.h"

namespace GameTest::SoundKit {

struct Effect {
    Game::Event<>* event;
    const char* clip;
    Engine::ClipPtr Game::Sound::*field;
};

inline const std::array<Effect, 11> kEffects = {{
    {&Game::EventBus::playBallSound, "ball", &Game::Sound::ball},
    {&Game::EventBus::playChickenSound, "chicken", &Game::Sound::chicken},
    {&Game::EventBus::playClickSound, "click", &Game::Sound::click},
    {&Game::EventBus::playClothSound, "cloth", &Game::Sound::cloth},
    {&Game::EventBus::playCrashSound, "crash", &Game::Sound::crash},
    {&Game::EventBus::playFoodSound, "food", &Game::Sound::food},
    {&Game::EventBus::playHitSound, "hit", &Game::Sound::hit},
    {&Game::EventBus::playJumpSound, "jump", &Game::Sound::jump},
    {&Game::EventBus::playSleepSound, "sleep", &Game::Sound::sleep},
    {&Game::EventBus::playWashSound, "wash", &Game::Sound::wash},
    {&Game::EventBus::playWinSound, "win", &Game::Sound::win},
}};

inline constexpr float kMusicVolume = 0.5f;

// What the device was told, in order.
struct DeviceCall {
    enum Kind { Start, Stop } kind;
    uint32_t voice;
    std::string clip;  // Start only
    float gain;
    bool loop;
};

class RecordingDevice : public Engine::AudioDevice {
public:
    explicit RecordingDevice(std::vector<DeviceCall>& calls) : calls_(calls) {}
    const char* Name() const override { return "recording"; }
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Start(uint32_t voice, Engine::ClipPtr clip, float gain, bool loop) override {
        calls_.push_back({DeviceCall::Start, voice, clip ? clip->name : "", gain, loop});
    }
    void Stop(uint32_t voice) override { calls_.push_back({DeviceCall::Stop, voice, "", 0.0f, false}); }
    void StopAll() override {}
    void SetGain(uint32_t, float) override {}
    void SetMuted(bool) override {}

private:
    std::vector<DeviceCall>& calls_;
};

class SoundFixture : public GameFixture {
protected:
    SoundFixture() {
        Engine::Audio::Reset();
        Game::Sound::instance.Reset();
        EXPECT_TRUE(Engine::Audio::UseDevice(std::make_unique<RecordingDevice>(calls)));
        music = Clip("music", 2.0);
        for (size_t i = 0; i < kEffects.size(); ++i) effects[i] = Clip(kEffects[i].clip, 0.5);
    }
    ~SoundFixture() override {
        Engine::Audio::Reset();  // closes the recording device before `calls` goes
        Game::Sound::instance.Reset();
    }

    static Engine::ClipPtr Clip(const char* name, double seconds) {
        return Engine::MakeClip(
            name, std::vector<float>(static_cast<size_t>(seconds * Engine::AudioClip::kSampleRate), 0.1f));
    }

    // The sound object as a scene builds it (call inside a build scope or a builder).
    Engine::SceneObject& MakeSoundObject(std::string name = "Sound") {
        Engine::SceneObject& o = runtime.CreateObject(std::move(name));
        auto& source = o.AddComponent<Engine::AudioSource>();
        source.clip = music;
        source.loop = true;
        source.volume = kMusicVolume;
        auto& sound = o.AddComponent<Game::Sound>();
        for (size_t i = 0; i < kEffects.size(); ++i) sound.*kEffects[i].field = effects[i];
        return o;
    }

    // "Home": the sound object, a canvas with the music toggle and a clicking button.
    // "Game1": its own sound object only.
    void RegisterScenes() {
        runtime.RegisterScene(0, "Home", [this] {
            MakeSoundObject();
            auto& canvas = runtime.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            auto& toggle = UiObject(canvas, "MusicToggle", {300, 600});
            toggle.AddComponent<Engine::Toggle>();
            toggle.AddComponent<Game::ToggleClick>();
            auto& button = UiObject(canvas, "ClickButton", {-300, -600});
            button.AddComponent<Engine::Button>();
            button.AddComponent<Game::Click>();
        });
        runtime.RegisterScene(1, "Game1", [this] { MakeSoundObject(); });
    }

    Engine::SceneObject& UiObject(Engine::SceneObject& parent, std::string name, glm::vec2 position) {
        auto& o = runtime.CreateObject(std::move(name), &parent);
        auto& rect = o.AddComponent<Engine::UiRect>();
        rect.position = position;
        rect.size = {200, 120};
        return o;
    }

    Engine::SceneObject& Named(const char* name) {
        Engine::SceneObject* o = runtime.FindPath(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    Engine::AudioSource* MusicSource() const {
        Game::Sound* s = Game::Sound::instance.Get();
        return s ? s->audioSource.Get() : nullptr;
    }
    bool MusicPlays() const {
        Engine::AudioSource* s = MusicSource();
        return s && s->IsPlaying();
    }
    // Sound objects alive and not marked for destruction.
    int SoundObjects() const {
        int n = 0;
        for (auto& root : runtime.Roots())
            if (!root->Destroying() && root->GetComponent<Game::Sound>()) ++n;
        return n;
    }
    int DeviceStarts(const std::string& clip) const {
        int n = 0;
        for (auto& c : calls)
            if (c.kind == DeviceCall::Start && c.clip == clip) ++n;
        return n;
    }
    // Where the music voice is in its clip (seconds), or -1 when it is silent.
    static double MusicPosition() {
        for (auto& v : Engine::Audio::Voices())
            if (!v.oneShot && v.clip == "music") return v.position;
        return -1.0;
    }
    static size_t TotalHandlers() {
        size_t n = Game::EventBus::switchMusic.HandlerCount();
        for (auto& e : kEffects) n += e.event->HandlerCount();
        return n;
    }

    std::vector<DeviceCall> calls;
    Engine::ClipPtr music;
    std::array<Engine::ClipPtr, 11> effects;
};

}  // namespace GameTest::SoundKit

/*
 * Checks AudioSource and the static Audio layer behind it: which voices exist, how long they last
 * in game time and what a device receives. Time moves only when a test calls Audio::Advance or
 * runs frames with an AudioSystem added. Voice bookkeeping works without a real device; tests that
 * care about the sound plug in a MixerDevice and pull single samples from it. Clips hold one
 * constant value, so an expected sample is a plain sum of value times volume.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/MixerDevice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

// Length in frames of `seconds` at the engine rate.
size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * AudioClip::kSampleRate);
}

// A constant clip gives the same sample at any position, so a test need not track how far a voice
// has played.
ClipPtr Constant(const char* name, float value, double seconds) {
    return MakeClip(name, std::vector<float>(Frames(seconds), value));
}

// Refuses to open, and fails the test if a voice is sent to it all the same.
class FailingDevice : public AudioDevice {
public:
    const char* Name() const override { return "sdl"; }
    bool Open(std::string& error) override {
        error = "no sound card";
        return false;
    }
    void Close() override {}
    void Start(uint32_t, ClipPtr, float, bool) override { ADD_FAILURE() << "a failed device got a voice"; }
    void Stop(uint32_t) override {}
    void StopAll() override {}
    void SetGain(uint32_t, float) override {}
    void SetMuted(bool) override {}
};

class AudioSourceTest : public ::testing::Test {
protected:
    // Audio's state is static and outlives each test, so it is reset before and after. The source
    // starts with a looping 1 s music clip; click lasts 0.1 s.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Audio::Reset();
        object = &runtime.CreateObject("Sound");
        source = &object->AddComponent<AudioSource>();
        music = Constant("music", 0.1f, 1.0);
        click = Constant("click", 0.2f, 0.1);
        source->clip = music;
        source->loop = true;
    }
    void TearDown() override { Audio::Reset(); }

    // Plugs in a device that mixes on request; Audio owns it.
    MixerDevice& UseMixer() {
        // The reference is taken before ownership moves to Audio and holds as long as Audio keeps
        // this device.
        auto device = std::make_unique<MixerDevice>();
        MixerDevice& ref = *device;
        EXPECT_TRUE(Audio::UseDevice(std::move(device)));
        return ref;
    }
    static float FirstLeftSample(MixerDevice& device) {
        // -9 lies outside the range of mixed audio, so a buffer the device left unwritten would
        // show.
        float stereo[2] = {-9.0f, -9.0f};
        device.Render(stereo, 1);
        return stereo[0];
    }

    Runtime runtime;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    ClipPtr music, click;
};

TEST_F(AudioSourceTest, MusicLoopsUntilStopped) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    for (int i = 0; i < 10; ++i) Audio::Advance(0.35);  // 3.5 clip lengths
    EXPECT_TRUE(source->IsPlaying());
    // A looping voice has no end of its own; Stop is what removes it.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::VoiceCount(), 0u);
}

// A source has at most one voice for its own clip, and Play starts that one over.
TEST_F(AudioSourceTest, PlayRestartsTheOwnClipInsteadOfStackingIt) {
    source->Play();
    source->Play();
    EXPECT_EQ(Audio::VoiceCount("music"), 1u);
    source->clip = nullptr;
    source->Play();  // no clip: nothing plays
    // The music started above is silenced as well: Play without a clip still ends the old voice.
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OwnClipWithoutLoopEndsAfterItsLength) {
    source->loop = false;
    source->Play();
    Audio::Advance(0.9);
    EXPECT_TRUE(source->IsPlaying());
    // 0.9 + 0.2 = 1.1 s, past the clip's single second.
    Audio::Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreCounted) {
    source->PlayOnce(click);
    source->PlayOnce(click);
    EXPECT_EQ(Audio::VoiceCount("click"), 2u);
    EXPECT_EQ(Audio::OneShotCount("click"), 2);
    EXPECT_EQ(Audio::OneShotCount("ball"), 0);
    EXPECT_EQ(Audio::PeakVoiceCount(), 2u);
    const auto voices = Audio::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].oneShot && voices[1].oneShot);
    EXPECT_EQ(voices[0].source, source->Id());
    // Each sounds for the clip's length of game time.
    Audio::Advance(0.05);
    EXPECT_EQ(Audio::VoiceCount(), 2u);
    // 0.05 + 0.06 = 0.11 s, just over the click's 0.1 s, so both voices end together.
    Audio::Advance(0.06);
    EXPECT_EQ(Audio::VoiceCount(), 0u);
    EXPECT_EQ(Audio::OneShotCount("click"), 2);  // counts outlive the voices
    Audio::ResetCounts();
    EXPECT_EQ(Audio::OneShotCount("click"), 0);
    EXPECT_EQ(Audio::PeakVoiceCount(), 0u);
}

// IsPlaying and Stop concern the source's own clip; one-shots started from the same source are
// left alone.
TEST_F(AudioSourceTest, OneShotsNeitherStartNorStopTheMusic) {
    source->PlayOnce(click);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOnce(click);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();  // the click rings on
    EXPECT_EQ(Audio::VoiceCount("click"), 2u);
    EXPECT_EQ(Audio::VoiceCount("music"), 0u);
}

TEST_F(AudioSourceTest, VolumeScalesEveryVoiceAtOnce) {
    MixerDevice& device = UseMixer();
    source->volume = 0.5f;
    source->Play();
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.05f);
    source->volume = 0.25f;
    // A new volume reaches voices already sounding at the next Advance, even one of zero length:
    // 0.1 * 0.25 = 0.025.
    Audio::Advance(0.0);
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.025f);
    source->Stop();
    source->volume = 1.0f;
    source->PlayOnce(click, 0.5f);
    // Clip value, source volume and one-shot volume multiply: 0.2 * 1.0 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.1f);
    source->volume = 7.0f;  // out of range: clamped to 1
    source->PlayOnce(click, -1.0f);
    Audio::Advance(0.0);
    // The first click stays at 0.1 because 7 counts as 1, and the second adds nothing because -1
    // counts as 0. Unclamped, it would have been subtracted.
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.1f);
}

TEST_F(AudioSourceTest, MusicAndOneShotsMixOnTheDevice) {
    MixerDevice& device = UseMixer();
    source->Play();
    source->PlayOnce(click);
    source->PlayOnce(click);
    EXPECT_EQ(device.VoiceCount(), 3u);
    // 0.1 + 0.2 + 0.2 = 0.5.
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.5f);
}

TEST_F(AudioSourceTest, DestroyingTheComponentStopsItsVoices) {
    MixerDevice& device = UseMixer();
    source->Play();
    source->PlayOnce(click);
    runtime.Destroy(*object);
    // Frees the destroyed object without moving time, so the voices end through the destruction
    // and not by running out.
    runtime.Frame(0.0f);
    EXPECT_EQ(Audio::VoiceCount(), 0u);
    EXPECT_EQ(device.VoiceCount(), 0u);
}

// Added to the runtime, the system passes each frame's step on to Audio: 0.05 + 0 + 0.06 s
// outlasts the 0.1 s click.
TEST_F(AudioSourceTest, AudioSystemMovesTimeWithTheFrames) {
    AudioSystem system;
    runtime.AddSystem(&system);
    source->PlayOnce(click);  // 0.1 s
    runtime.Frame(0.05f);
    EXPECT_EQ(Audio::VoiceCount(), 1u);
    runtime.Frame(0.0f);  // frames that move no time keep it sounding
    EXPECT_EQ(Audio::VoiceCount(), 1u);
    runtime.Frame(0.06f);
    EXPECT_EQ(Audio::VoiceCount(), 0u);
    runtime.RemoveSystem(&system);
}

TEST_F(AudioSourceTest, FailingDeviceFallsBackToSilenceWithOneLogLine) {
    // The result tells the caller that its device was rejected; Audio carries on with the null
    // device.
    EXPECT_FALSE(Audio::UseDevice(std::make_unique<FailingDevice>()));
    EXPECT_STREQ(Audio::DeviceName(), "null");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
    EXPECT_EQ(Log::Lines()[0].text.rfind("AUDIO: ", 0), 0u) << Log::Lines()[0].text;
    EXPECT_NE(Log::Lines()[0].text.find("no sound card"), std::string::npos);
    // The game goes on: bookkeeping still runs.
    source->Play();
    source->PlayOnce(click);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Audio::OneShotCount("click"), 1);
}

// Asking for no device is a valid choice, not a failure, so it succeeds without a log line.
TEST_F(AudioSourceTest, NullDeviceRequestIsSilentAndQuiet) {
    EXPECT_TRUE(Audio::UseDevice(nullptr));
    EXPECT_STREQ(Audio::DeviceName(), "null");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioSourceTest, MutedDeviceIsSilentWhileBookkeepingRuns) {
    Audio::SetMuted(true);
    MixerDevice& device = UseMixer();  // muting outlives a change of device
    source->Play();
    source->PlayOnce(click);
    EXPECT_EQ(FirstLeftSample(device), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Audio::OneShotCount("click"), 1);
    Audio::SetMuted(false);
    // The voices kept running while muted and are heard again at once: 0.1 + 0.2 = 0.3.
    EXPECT_FLOAT_EQ(FirstLeftSample(device), 0.3f);
}

TEST_F(AudioSourceTest, MissingOrEmptyClipsAreHarmless) {
    source->PlayOnce(nullptr);
    source->PlayOnce(MakeClip("empty", {}));
    EXPECT_EQ(Audio::VoiceCount(), 0u);
    // The request is counted even though an empty clip gets no voice.
    EXPECT_EQ(Audio::OneShotCount("empty"), 1);
    Audio::Advance(-1.0);  // bad time steps move nothing
    Audio::Advance(std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace Engine

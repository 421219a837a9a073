#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/MixerDevice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"

namespace Engine {
namespace {

// A clip whose samples another thread makes after a while.
struct LateClip {
    std::promise<std::vector<float>> fill;
    ClipPtr clip = MakePendingClip("late", fill);
    std::thread maker;
    explicit LateClip(std::vector<float> samples) {
        maker = std::thread([this, samples = std::move(samples)]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            fill.set_value(std::move(samples));
        });
    }
    ~LateClip() { maker.join(); }
};

TEST(AudioClipTest, APendingClipIsWaitedForThenReady) {
    LateClip late(std::vector<float>(441, 0.25f));
    EXPECT_EQ(late.clip->name, "late");
    EXPECT_EQ(late.clip->Samples().size(), 441u);  // waits for the maker
    EXPECT_TRUE(late.clip->Ready());
    EXPECT_DOUBLE_EQ(late.clip->Length(), 0.01);
    EXPECT_TRUE(MakeClip("now", {0.1f})->Ready());
}

// Played before it is made, a clip is waited for: it sounds from its start, in full,
// and the mixer thread reads what the maker wrote.
TEST(AudioClipTest, AClipPlayedBeforeItIsMadeSoundsInFull) {
    Log::SetEcho(false);
    Audio::Reset();
    auto device = std::make_unique<MixerDevice>();
    MixerDevice& mixer = *device;
    ASSERT_TRUE(Audio::UseDevice(std::move(device)));
    Runtime runtime;
    auto& source = runtime.CreateObject("Sound").AddComponent<AudioSource>();
    LateClip late(std::vector<float>(AudioClip::kSampleRate, 0.5f));  // 1 s

    std::atomic<bool> stop{false};
    float heard = 0.0f;
    std::thread card([&] {  // the sound card's callback, as SDL runs it
        float stereo[2 * 64];
        while (!stop.load()) {
            mixer.Render(stereo, 64);
            if (stereo[0] > heard) heard = stereo[0];
        }
    });
    source.PlayOnce(late.clip);
    EXPECT_EQ(Audio::VoiceCount("late"), 1u);
    Audio::Advance(0.9);
    EXPECT_EQ(Audio::VoiceCount("late"), 1u);  // still sounding: its full second counts
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    card.join();
    EXPECT_FLOAT_EQ(heard, 0.5f);
    Audio::Reset();
}

}  // namespace
}  // namespace Engine

/*
 * Drives Mixer directly, with no device, thread or clock: a test starts voices under ids it picks
 * itself, mixes a few frames and compares the samples. Position advances only by the frames mixed,
 * so consecutive calls continue where the last one stopped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Audio/Mixer.h"

namespace Engine {
namespace {

ClipPtr Constant(const char* name, float value, size_t frames) {
    return MakeClip(name, std::vector<float>(frames, value));
}

// Left channel of `frames` mixed frames (both channels must agree).
std::vector<float> MixLeft(Mixer& mixer, size_t frames) {
    // Filled with a value no mix can give, so the mixer must overwrite the buffer, silence
    // included, and not add to it.
    std::vector<float> stereo(frames * Mixer::kChannels, -9.0f);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left.push_back(stereo[2 * i]);
    }
    return left;
}

TEST(Mixer, SumsOverlappingVoices) {
    Mixer mixer;
    mixer.Start(1, Constant("a", 0.25f, 4), 1.0f, false);
    mixer.Start(2, Constant("b", 0.5f, 2), 1.0f, false);
    EXPECT_EQ(MixLeft(mixer, 4), (std::vector<float>{0.75f, 0.75f, 0.25f, 0.25f}));
    // A finished voice is removed by the mix that uses up its samples.
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(Mixer, LoopingVoiceWrapsAndKeepsPlaying) {
    Mixer mixer;
    mixer.Start(1, MakeClip("m", {0.1f, 0.2f, 0.3f}), 1.0f, true);
    EXPECT_EQ(MixLeft(mixer, 7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    // Seven frames of a three-sample loop end after its first sample, so the next call begins at
    // 0.2.
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.2f, 0.3f}));
    EXPECT_TRUE(mixer.IsPlaying(1));
}

TEST(Mixer, EndedVoiceLeavesSilence) {
    Mixer mixer;
    mixer.Start(1, MakeClip("x", {0.5f, 0.5f}), 1.0f, false);
    EXPECT_EQ(MixLeft(mixer, 4), (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST(Mixer, StopSilencesOnlyThatVoice) {
    Mixer mixer;
    mixer.Start(1, Constant("music", 0.2f, 10), 1.0f, true);
    mixer.Start(2, Constant("click", 0.3f, 10), 1.0f, false);
    mixer.Stop(1);
    EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{0.3f});
    mixer.Stop(42);  // unknown ids are ignored
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(Mixer, GainMasterAndClamp) {
    Mixer mixer;
    mixer.Start(1, Constant("a", 0.8f, 8), 0.5f, false);
    EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{0.4f});
    mixer.SetGain(1, 0.25f);
    // The gain changes in mid-play: 0.8 * 0.25 = 0.2.
    EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{0.2f});
    mixer.SetMasterGain(0.0f);
    EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{0.0f});
    mixer.SetMasterGain(1.0f);
    mixer.Start(2, Constant("b", 0.9f, 8), 1.0f, false);
    mixer.Start(3, Constant("c", 0.9f, 8), 1.0f, false);
    // The sum would be 0.2 + 0.9 + 0.9 = 2.0.
    EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{1.0f});  // clamped, not wrapped
}

TEST(Mixer, EmptyOrMissingClipsStartNothing) {
    Mixer mixer;
    mixer.Start(1, nullptr, 1.0f, true);
    mixer.Start(2, MakeClip("empty", {}), 1.0f, true);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(Mixer, FullVoiceTableDropsTheOldestOneShotNotTheLoop) {
    Mixer mixer;
    mixer.Start(1, Constant("music", 0.01f, 100), 1.0f, true);
    // Starts kMaxVoices one-shots beside the loop, one voice too many. The last start evicts id 2,
    // the oldest one-shot, although the loop is older still.
    for (uint32_t id = 2; id < 2 + Mixer::kMaxVoices; ++id)
        mixer.Start(id, Constant("fx", 0.01f, 100), 1.0f, false);
    EXPECT_EQ(mixer.VoiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_FALSE(mixer.IsPlaying(2));
    EXPECT_TRUE(mixer.IsPlaying(1 + Mixer::kMaxVoices));
}

}  // namespace
}  // namespace Engine

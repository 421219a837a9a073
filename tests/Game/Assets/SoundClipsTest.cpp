/*
 * Synthesises the game's sounds and measures the samples, since a test can't listen to them. Small
 * helpers turn a clip into numbers for loudness, steps between samples and rough pitch, and the
 * tests hold those against limits. Build is used where a fresh synthesis matters, and Get where
 * the kept copy does. Effects must start and end near silence, while the music is judged by how
 * its end meets its start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Assets/SoundClips.h"

namespace Game::SoundClips {
namespace {

float Peak(const Engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float v : clip.Samples()) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The clip must have samples, as the sum is divided by their number.
double Rms(const Engine::AudioClip& clip) {
    double sum = 0.0;
    for (float v : clip.Samples()) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / clip.Samples().size());
}

// Looks only at neighbours inside the clip; the jump from the last sample back to the first is
// left for the loop test to compare.
float LargestStep(const Engine::AudioClip& clip) {
    float step = 0.0f;
    for (size_t i = 1; i < clip.Samples().size(); ++i)
        step = std::max(step, std::fabs(clip.Samples()[i] - clip.Samples()[i - 1]));
    return step;
}

// Sign changes per second over [from, to) seconds: a rough pitch measure.
double Crossings(const Engine::AudioClip& clip, double from, double to) {
    const auto& s = clip.Samples();
    // Seconds become sample indices. The end is held to the clip's length, but the count is still
    // divided by the full window, so time past the end counts as having no crossings.
    const size_t a = static_cast<size_t>(from * Engine::AudioClip::kSampleRate);
    const size_t b = std::min(s.size(), static_cast<size_t>(to * Engine::AudioClip::kSampleRate));
    int count = 0;
    // Zero counts as positive, so a silent stretch adds nothing. A steady tone crosses twice per
    // cycle: 100 Hz gives about 200.
    for (size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++count;
    return count / (to - from);
}

struct Expect {
    std::string_view name;
    double minSeconds, maxSeconds;
};

class EveryClip : public ::testing::TestWithParam<Expect> {};

TEST_P(EveryClip, IsAudibleSoftAndWellShaped) {
    const Expect e = GetParam();
    Engine::ClipPtr clip = Build(e.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_GE(clip->Length(), e.minSeconds);
    EXPECT_LE(clip->Length(), e.maxSeconds);
    // Comes before the peak checks because std::max(peak, NaN) keeps peak, so Peak would hide a
    // NaN.
    for (float v : clip->Samples()) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LT(Peak(*clip), 0.8f);
    EXPECT_GT(Peak(*clip), 0.3f);
    // A loud peak alone isn't enough: a single 0.5 in 10000 silent samples has an RMS of only
    // 0.005.
    EXPECT_GT(Rms(*clip), 0.02);
    // The music is left out because it loops and needn't fade to silence; its seam has its own
    // test.
    if (e.name != kMusic) {
        // Enveloped: starts and ends at silence, so no click.
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
    }
}

// The clip names double as test names, so they must be made of letters, digits and underscores. A
// new effect needs a row here to be measured, as the kEffects loop below only checks that it
// builds.
INSTANTIATE_TEST_SUITE_P(SoundClips, EveryClip,
                         ::testing::Values(Expect{"ball", 0.05, 0.5}, Expect{"chicken", 0.2, 1.0},
                                           Expect{"click", 0.01, 0.1}, Expect{"cloth", 0.1, 1.0},
                                           Expect{"crash", 0.1, 1.0}, Expect{"food", 0.2, 1.0},
                                           Expect{"hit", 0.1, 0.6}, Expect{"jump", 0.1, 0.8},
                                           Expect{"sleep", 0.5, 2.5}, Expect{"wash", 0.2, 1.5},
                                           Expect{"win", 0.5, 2.0}, Expect{"music", 16.0, 32.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClips, EveryEffectNameBuilds) {
    for (std::string_view name : kEffects) EXPECT_TRUE(Build(name)) << name;
    EXPECT_EQ(Build("nope"), nullptr);
    EXPECT_EQ(Get(""), nullptr);
}

TEST(SoundClips, BuildsAreDeterministic) {
    for (std::string_view name : {"wash", "food", "music"})
        EXPECT_EQ(Build(name)->Samples(), Build(name)->Samples()) << name;
}

TEST(SoundClips, GetKeepsOneCopy) {
    BuildAll();
    EXPECT_EQ(Get("click"), Get("click"));
    EXPECT_NE(Get("click"), Get("ball"));
}

TEST(SoundClips, MusicLoopsWithoutAStepAtTheSeam) {
    Engine::ClipPtr music = Get(kMusic);
    const auto& s = music->Samples();
    // In a loop the last sample is followed by the first, so this is the step heard at the seam.
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, LargestStep(*music));
    EXPECT_LT(seam, 0.02f);
}

TEST(SoundClips, SweepsGoTheRightWay) {
    // The boing rises, the thud sits far below the quack, the tick is brightest.
    Engine::ClipPtr jump = Get("jump");
    // Both windows last 0.1 s. With 300 crossings per second early on, the later window needs more
    // than 450.
    EXPECT_GT(Crossings(*jump, 0.25, 0.35), 1.5 * Crossings(*jump, 0.02, 0.12));
    EXPECT_LT(Crossings(*Get("crash"), 0.0, 0.3), Crossings(*Get("hit"), 0.0, 0.25) / 3.0);
    EXPECT_GT(Crossings(*Get("click"), 0.0, 0.02), Crossings(*Get("hit"), 0.0, 0.25));
}

}  // namespace
}  // namespace Game::SoundClips

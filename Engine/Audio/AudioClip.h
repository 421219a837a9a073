#pragma once
// AudioClip: a named piece of sound, kept in memory as PCM samples.
//
// Format (the whole audio engine uses it): mono, 32-bit float, 44100 Hz,
// samples in [-1, 1]. Clips never change once made and are shared through
// ClipPtr, so the mixer thread may read them while the main thread plays them.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;  // frames per second

    std::string name;
    std::vector<float> samples;  // one per frame (mono)

    size_t FrameCount() const { return samples.size(); }
    // Seconds.
    double Length() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr MakeClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(samples)});
}

}  // namespace Engine

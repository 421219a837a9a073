#pragma once
// AudioClip: a named piece of sound, kept in memory as PCM samples.
//
// Format (the whole audio engine uses it): mono, 32-bit float, 44100 Hz,
// samples in [-1, 1]. Clips never change once made and are shared through
// ClipPtr, so the mixer thread may read them while the main thread plays them.
//
// A clip may be made on another thread (the game synthesises its sounds on a worker at
// start-up): MakePendingClip hands out the clip at once and a filler that sets its samples
// once; Samples() waits until they are set, so a clip played before it is ready is waited
// for, never silent.

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // frames per second

    AudioClip(std::string clipName, std::vector<float> samples);
    // A clip whose samples come later, through `fill` (see MakePendingClip).
    AudioClip(std::string clipName, std::shared_future<std::vector<float>> fill);

    const std::string name;

    // One per frame (mono); waits until they are made.
    const std::vector<float>& Samples() const;
    // Whether Samples() would not wait.
    bool Ready() const;
    size_t FrameCount() const { return Samples().size(); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / kSampleRate; }

private:
    std::vector<float> samples_;
    std::shared_future<std::vector<float>> fill_;  // valid for a clip made elsewhere
};

using ClipPtr = std::shared_ptr<const AudioClip>;

inline ClipPtr MakeClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// A clip that is ready once `samples` is set (from any thread, once).
ClipPtr MakePendingClip(std::string name, std::promise<std::vector<float>>& samples);

}  // namespace Engine

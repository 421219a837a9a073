#include "Engine/Audio/AudioClip.h"

#include <chrono>

namespace Engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> samples)
    : name(std::move(clipName)), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string clipName, std::shared_future<std::vector<float>> fill)
    : name(std::move(clipName)), fill_(std::move(fill)) {}

const std::vector<float>& AudioClip::Samples() const {
    // NOTE: const calls on one shared_future from several threads are safe; the value is
    // written once by the filler before it is ready.
    return fill_.valid() ? fill_.get() : samples_;
}

bool AudioClip::Ready() const {
    return !fill_.valid() || fill_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ClipPtr MakePendingClip(std::string name, std::promise<std::vector<float>>& samples) {
    return std::make_shared<const AudioClip>(std::move(name), samples.get_future().share());
}

}  // namespace Engine

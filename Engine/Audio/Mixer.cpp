/*
 * Keeps a list of voices in start order and sums them into a stereo buffer on request. Start
 * clears the voice that holds the id and appends a new one, and SetGain changes a voice in place.
 * Mix adds one sample per frame to both channels, moves each voice's position on and drops the
 * voices that reached their end.
 */
#include "Engine/Audio/Mixer.h"

#include <algorithm>

namespace Engine {

Mixer::Mixer() {
    // Start evicts before it appends, so the table never outgrows this.
    voices_.reserve(kMaxVoices + 1);
}

void Mixer::Start(uint32_t id, ClipPtr clip, float gain, bool loop) {
    Stop(id);
    // Stop has already run, so a null or empty clip still silences the id.
    if (!clip || clip->Samples().empty()) return;
    if (voices_.size() >= kMaxVoices) {
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (victim == voices_.end()) victim = voices_.begin();
        voices_.erase(victim);
    }
    voices_.push_back(Voice{id, std::move(clip), 0, gain, loop});
}

void Mixer::Stop(uint32_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
    voices_.clear();
}

void Mixer::SetGain(uint32_t id, float gain) {
    for (Voice& v : voices_)
        if (v.id == id) v.gain = gain;
}

bool Mixer::IsPlaying(uint32_t id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->Samples();
        const size_t length = s.size();
        size_t written = 0;
        while (written < frames && v.position < length) {
            const size_t run = std::min(frames - written, length - v.position);
            float* dst = out + written * kChannels;
            const float* src = s.data() + v.position;
            for (size_t i = 0; i < run; ++i) {
                const float x = src[i] * v.gain;
                dst[2 * i] += x;
                dst[2 * i + 1] += x;
            }
            written += run;
            v.position += run;
            // A 100-frame loop asked for 250 frames runs 100, 100 and 50. Wrapping at the exact
            // end also keeps the loop from being erased below.
            if (v.position >= length && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->Samples().size(); });
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

}  // namespace Engine

#pragma once
// Mixer: sums the playing voices into interleaved stereo float frames.
//
// Not thread-safe by itself: MixerDevice guards it with a mutex so the main
// thread (Start/Stop/SetGain) and the device callback (Mix) never race.
// Mix allocates nothing; Start allocates only while the voice table grows
// past its reserved size.

#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

class Mixer {
public:
    static constexpr int kChannels = 2;  // output: interleaved stereo
    static constexpr size_t kMaxVoices = 32;

    Mixer();

    // Starts a voice with an id chosen by the caller (an id in use is restarted).
    // Past kMaxVoices the oldest voice that does not loop makes room.
    void Start(uint32_t id, ClipPtr clip, float gain, bool loop);
    void Stop(uint32_t id);
    void StopAll();
    void SetGain(uint32_t id, float gain);
    // Master gain after the voices are summed (0 when muted).
    void SetMasterGain(float gain) { master_ = gain; }

    // Writes `frames` stereo frames (2 * frames floats) and advances every
    // voice; finished voices are dropped. Output is clamped to [-1, 1].
    void Mix(float* out, size_t frames);

    size_t VoiceCount() const { return voices_.size(); }
    bool IsPlaying(uint32_t id) const;

private:
    struct Voice {
        uint32_t id = 0;
        ClipPtr clip;
        size_t position = 0;  // next frame to read
        float gain = 1.0f;
        bool loop = false;
    };
    std::vector<Voice> voices_;  // in start order
    float master_ = 1.0f;
};

}  // namespace Engine

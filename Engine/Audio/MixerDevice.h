#pragma once
// MixerDevice: a device that mixes its voices on request. Render() may be
// called from any one thread (the SDL back end calls it from the sound card's
// callback); the main thread's calls and Render() are serialised by a mutex,
// held only for the few microseconds of one mix.

#include <mutex>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/Mixer.h"

namespace Engine {

class MixerDevice : public AudioDevice {
public:
    const char* Name() const override { return "mixer"; }
    bool Open(std::string&) override { return true; }
    void Close() override {}

    void Start(uint32_t voice, ClipPtr clip, float gain, bool loop) override;
    void Stop(uint32_t voice) override;
    void StopAll() override;
    void SetGain(uint32_t voice, float gain) override;
    void SetMuted(bool muted) override;

    // Interleaved stereo float, 44100 Hz (see Mixer).
    void Render(float* out, size_t frames);
    size_t VoiceCount() const;

private:
    mutable std::mutex mutex_;
    Mixer mixer_;
};

}  // namespace Engine

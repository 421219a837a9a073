#pragma once
// AudioDevice: where the voices of the game end up (main thread only).
//
// Audio (Audio.h) keeps the bookkeeping of what plays in game time and tells
// the device to start and stop voices; a device only makes them audible.
// Back ends: NullAudioDevice (headless, silent), MixerDevice (mixes into a
// buffer that someone pulls; tests), SdlAudioDevice (the sound card).

#include <cstdint>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Short name for the log ("null", "sdl").
    virtual const char* Name() const = 0;
    // False with a reason when the device cannot be used.
    virtual bool Open(std::string& error) = 0;
    virtual void Close() = 0;

    virtual void Start(uint32_t voice, ClipPtr clip, float gain, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetGain(uint32_t voice, float gain) = 0;
    // Muted: the output is silence, the voices go on.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace Engine

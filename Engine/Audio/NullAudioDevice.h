#pragma once
// NullAudioDevice: the headless back end. Plays nothing; the bookkeeping in
// Audio runs the same, so tests and scripts still see every voice.

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

class NullAudioDevice : public AudioDevice {
public:
    const char* Name() const override { return "null"; }
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Start(uint32_t, ClipPtr, float, bool) override {}
    void Stop(uint32_t) override {}
    void StopAll() override {}
    void SetGain(uint32_t, float) override {}
    void SetMuted(bool) override {}
};

}  // namespace Engine

/*
 * Passes the device calls on to one Mixer, taking the same mutex around each call.
 */
#include "Engine/Audio/MixerDevice.h"

namespace Engine {

void MixerDevice::Start(uint32_t voice, ClipPtr clip, float gain, bool loop) {
    std::lock_guard lock(mutex_);
    mixer_.Start(voice, std::move(clip), gain, loop);
}

void MixerDevice::Stop(uint32_t voice) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(voice);
}

void MixerDevice::StopAll() {
    std::lock_guard lock(mutex_);
    mixer_.StopAll();
}

void MixerDevice::SetGain(uint32_t voice, float gain) {
    std::lock_guard lock(mutex_);
    mixer_.SetGain(voice, gain);
}

void MixerDevice::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    // Muting only zeroes the master gain: voices keep advancing and ending in silence, so unmuting
    // resumes them further on, not where they were muted.
    mixer_.SetMasterGain(muted ? 0.0f : 1.0f);
}

void MixerDevice::Render(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    mixer_.Mix(out, frames);
}

size_t MixerDevice::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return mixer_.VoiceCount();
}

}  // namespace Engine

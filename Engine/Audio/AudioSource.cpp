/*
 * Starts and stops voices in Audio for one component, remembering only the voice of its own clip;
 * one-shots are not tracked here.
 */
#include "Engine/Audio/AudioSource.h"

namespace Engine {

AudioSource::AudioSource() : self_(Id()) {}

AudioSource::~AudioSource() {
    Audio::StopSource(self_);
}

void AudioSource::Play() {
    // Ends the previous run first, so the own clip never overlaps itself.
    Audio::StopVoice(ownVoice_);
    ownVoice_ = Audio::kNoVoice;
    if (Destroying() || !clip) return;
    ownVoice_ = Audio::StartVoice(*this, clip, 1.0f, loop, false);
}

void AudioSource::Stop() {
    Audio::StopVoice(ownVoice_);
    ownVoice_ = Audio::kNoVoice;
}

bool AudioSource::IsPlaying() const {
    return Audio::IsVoicePlaying(ownVoice_);
}

void AudioSource::PlayOnce(const ClipPtr& oneShot, float volumeScale) {
    if (Destroying() || !oneShot) return;
    Audio::StartVoice(*this, oneShot, volumeScale, false, true);
}

void AudioSource::OnDestroyed() {
    // Stops by source id, which reaches one-shots too.
    Audio::StopSource(self_);
    ownVoice_ = Audio::kNoVoice;
}

}  // namespace Engine

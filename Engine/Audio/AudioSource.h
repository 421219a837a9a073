#pragma once
// AudioSource: a component that plays sound.
//
// Its own `clip` is started by Play() and stopped by Stop() (the music:
// set `loop`). PlayOnce(clip) plays another clip once on top of whatever the
// source plays; several one-shots overlap, and Play/Stop leave them alone.
// `volume` (0..1) applies at once to every voice of the source; `loop` is read
// when Play() is called. Voices stop when the component is destroyed.
// Needs no frames: time moves in Audio::Advance.

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    ClipPtr clip;
    bool loop = false;
    float volume = 1.0f;

    // (Re)starts the own clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    // Whether the own clip plays (one-shots do not count).
    bool IsPlaying() const;
    // Plays `oneShot` once at volume * volumeScale (volumeScale in 0..1).
    void PlayOnce(const ClipPtr& oneShot, float volumeScale = 1.0f);

    bool WantsFrame() const override { return false; }
    void OnDestroyed() override;

private:
    ObjectId self_;  // kept: Id() reads empty once the object is retired
    uint32_t ownVoice_ = Audio::kNoVoice;
};

}  // namespace Engine

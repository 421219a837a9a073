#pragma once
// SdlAudioDevice: the sound card, through SDL's audio callback. The mixing
// is our own (MixerDevice); SDL only pulls 44100 Hz stereo float frames.
// SDL_AUDIODRIVER=disk writes the mixed output to SDL_DISKAUDIOFILE instead.
// Built into the windowed front end only (this header includes no SDL).

#include <memory>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {

std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace Engine

#pragma once
// The game's sounds, synthesised in code: eleven short effects and a looping
// music track (mono float, 44100 Hz, see Engine/Audio/AudioClip.h).
//
//   Game::SoundClips::BuildAll();              // at start-up (a few ms)
//   source.clip = Game::SoundClips::Get("music");
//
// Clips are deterministic (seeded noise), enveloped to start and end at
// silence, and peak below 0.8. The music (24 s) loops without a seam.

#include <array>
#include <string_view>

#include "Engine/Audio/AudioClip.h"

namespace Game::SoundClips {

inline constexpr std::array<std::string_view, 11> kEffects = {
    "ball", "chicken", "click", "cloth", "crash", "food", "hit", "jump", "sleep", "wash", "win"};
inline constexpr std::string_view kMusic = "music";

// The clip of that name (an effect or "music"), built on first use and kept;
// nullptr for an unknown name. Main thread only.
Engine::ClipPtr Get(std::string_view name);
// Builds every clip now, so no frame pays for it later.
void BuildAll();
// A fresh, uncached build (tests and benchmarks); nullptr for an unknown name.
Engine::ClipPtr Build(std::string_view name);

}  // namespace Game::SoundClips

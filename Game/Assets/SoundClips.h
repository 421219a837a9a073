#pragma once
// The game's sounds, synthesised in code: eleven short effects and a looping
// music track (mono float, 44100 Hz, see Engine/Audio/AudioClip.h).
//
//   Game::SoundClips::StartBuilding();         // at start-up: a worker thread synthesises them
//   source.clip = Game::SoundClips::Get("music");   // at once; played before it is made: waits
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

// Starts the worker that makes every clip (once; the first Get starts it too). It takes
// about 50 ms, the music first; the main thread goes on meanwhile.
void StartBuilding();
// The clip of that name (an effect or "music"), handed out at once and kept; its samples
// may still be in the making (Engine::AudioClip::Samples waits). nullptr for an unknown
// name. Main thread.
Engine::ClipPtr Get(std::string_view name);
// Waits until every clip is made.
void BuildAll();
// A fresh, uncached build (tests and benchmarks); nullptr for an unknown name.
Engine::ClipPtr Build(std::string_view name);

}  // namespace Game::SoundClips

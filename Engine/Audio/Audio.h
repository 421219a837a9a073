#pragma once
// Audio: the game's sound service (main thread only).
//
//   Audio::UseDevice(CreateSdlAudioDevice());   // windowed start-up; headless keeps the null device
//   runtime.AddSystem(&audioSystem);            // AudioSystem: Advance(dt) every frame
//   Audio::SetMuted(true);                      // --mute: silence, bookkeeping still runs
//   Audio::Shutdown();                          // before exit (closes the device)
//
// Bookkeeping runs in game time and is the same on every device: a voice
// sounds from its start for its clip's length of game time (a looping one
// until stopped), whatever the device does. Tests and the scenario runner
// read it through OneShotCount, VoiceCount and Voices; AudioSource::IsPlaying
// tells whether a source's own clip (the music) plays.
//
// Devices: a missing device or one that fails to open logs one line
// "AUDIO: ..." and the null device takes over, so the game goes on silently.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Object.h"

namespace Engine {

class AudioSource;

class Audio {
public:
    // ---- Device -----------------------------------------------------------
    // Closes the current device and opens `device` (nullptr: the null device).
    // False, with one "AUDIO: ..." log line, when it fell back to the null device.
    static bool UseDevice(std::unique_ptr<AudioDevice> device);
    static const char* DeviceName();
    // Stops every voice and closes the device; the null device takes over.
    static void Shutdown();
    static void SetMuted(bool muted);
    static bool Muted();

    // ---- Time -------------------------------------------------------------
    // Moves every voice on by `seconds` of game time; ended voices are dropped.
    static void Advance(double seconds);

    // ---- Bookkeeping ------------------------------------------------------
    struct VoiceInfo {
        std::string clip;
        ObjectId source;
        bool oneShot = false;
        bool loop = false;
        double position = 0.0;  // seconds into the clip
    };
    // One-shots played (PlayOnce) per clip name since the last ResetCounts.
    static int OneShotCount(std::string_view clip);
    static int OneShotTotal();
    // Voices sounding now (music and one-shots), in start order.
    static size_t VoiceCount();
    static size_t VoiceCount(std::string_view clip);
    // Most voices sounding at once since the last ResetCounts.
    static size_t PeakVoiceCount();
    // A copy for tools and dumps (allocates).
    static std::vector<VoiceInfo> Voices();
    static void ResetCounts();
    // Tests: stops everything, clears the counts, null device, not muted.
    static void Reset();

    // ---- Used by AudioSource ----------------------------------------------
    static constexpr uint32_t kNoVoice = 0;
    // Returns the voice id, or kNoVoice for an empty clip.
    static uint32_t StartVoice(AudioSource& source, ClipPtr clip, float scale, bool loop, bool oneShot);
    static void StopVoice(uint32_t voice);
    static bool IsVoicePlaying(uint32_t voice);
    static void StopSource(ObjectId source);
};

}  // namespace Engine

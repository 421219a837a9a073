/*
 * Keeps a list of voices that moves on in game time and mirrors starts, stops and gain changes to
 * the current device. StartVoice appends a voice, Advance drops it when its clip is over, and
 * StopVoice or StopSource end it early; the device is never asked what is playing. Everything
 * shares one state, which holds a device between calls, the null one if need be, so methods use it
 * without a check.
 */
#include "Engine/Audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/NullAudioDevice.h"
#include "Engine/Core/Ref.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

struct Voice {
    uint32_t id = 0;
    // Reads null once the source is gone, which is how Advance finds voices to stop.
    Ref<AudioSource> source;
    ClipPtr clip;
    double position = 0.0;  // frames, game time
    float scale = 1.0f;
    float gain = 1.0f;  // last gain sent to the device
    bool loop = false;
    bool oneShot = false;
};

struct State {
    State() : device(std::make_unique<NullAudioDevice>()) { voices.reserve(Mixer::kMaxVoices + 1); }
    std::unique_ptr<AudioDevice> device;
    std::vector<Voice> voices;  // in start order
    std::map<std::string, int, std::less<>> oneShots;
    int oneShotTotal = 0;
    size_t peak = 0;
    uint32_t nextId = 1;
    bool muted = false;
};

// NOTE: never destroyed, so components freed during static destruction
// can still stop their voices safely.
State& S() {
    static State* state = new State;
    return *state;
}

float Clamp01(float v) {
    // NaN and infinity become silence; std::clamp alone would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float GainOf(const AudioSource& source, float scale) {
    return Clamp01(source.volume) * scale;
}

}  // namespace

bool Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    State& s = S();
    // The old device is closed before the new one opens, so the two never compete for the same
    // output.
    s.device->StopAll();
    s.device->Close();
    s.device.reset();
    bool ok = true;
    if (device) {
        std::string error;
        if (!device->Open(error)) {
            Log::Error("AUDIO: cannot open the " + std::string(device->Name()) +
                       " audio device: " + (error.empty() ? "unknown error" : error) + "; sound is off");
            ok = false;
        }
    }
    s.device = ok && device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // Applied before the voices restart, so a muted game stays muted across a device change.
    s.device->SetMuted(s.muted);
    // Voices already in the bookkeeping go on from the start on the new device.
    for (Voice& v : s.voices) s.device->Start(v.id, v.clip, v.gain, v.loop);
    return ok;
}

const char* Audio::DeviceName() {
    return S().device->Name();
}

void Audio::Shutdown() {
    State& s = S();
    // Sources may still hold ids of these voices. Such ids simply match nothing, and nextId is not
    // reset, so new voices do not take them over straight away.
    s.voices.clear();
    s.device->StopAll();
    s.device->Close();
    s.device = std::make_unique<NullAudioDevice>();
    s.device->SetMuted(s.muted);
}

void Audio::SetMuted(bool muted) {
    S().muted = muted;
    S().device->SetMuted(muted);
}

bool Audio::Muted() {
    return S().muted;
}

void Audio::Advance(double seconds) {
    State& s = S();
    // A negative, zero or non-finite step counts as no time, yet the pass still drops voices
    // without a source and updates gains.
    const double frames = std::isfinite(seconds) && seconds > 0.0 ? seconds * AudioClip::kSampleRate : 0.0;
    std::erase_if(s.voices, [&](Voice& v) {
        const AudioSource* source = v.source.Get();
        if (!source) {
            s.device->Stop(v.id);
            return true;
        }
        const float gain = GainOf(*source, v.scale);
        // Volume is re-read every step, but the device hears only about changes.
        if (gain != v.gain) {
            v.gain = gain;
            s.device->SetGain(v.id, gain);
        }
        const double length = static_cast<double>(v.clip->FrameCount());
        v.position += frames;
        // With a clip of 44100 frames and steps of 0.5 s, the second step reaches 44100 and ends
        // the voice.
        if (v.position < length) return false;
        if (!v.loop) return true;  // the device ends it by itself
        // Keeps the overshoot so loops stay in time: 44000 plus 735 frames in a 44100-frame clip
        // wraps to 635. The length is never zero, because StartVoice turns empty clips away.
        v.position = std::fmod(v.position, length);
        return false;
    });
}

uint32_t Audio::StartVoice(AudioSource& source, ClipPtr clip, float scale, bool loop, bool oneShot) {
    State& s = S();
    if (!clip) return kNoVoice;
    // Counted before the empty-clip check, so a one-shot without samples still shows in the
    // counts.
    if (oneShot) {
        auto it = s.oneShots.find(clip->name);
        if (it == s.oneShots.end()) it = s.oneShots.emplace(clip->name, 0).first;
        ++it->second;
        ++s.oneShotTotal;
    }
    // Waits here if the clip's samples are still being made.
    if (clip->Samples().empty()) return kNoVoice;
    // Same policy as the mixer: the oldest voice that does not loop makes room.
    if (s.voices.size() >= Mixer::kMaxVoices) {
        // The list is in start order, so the first match is the oldest. If all voices loop, the
        // oldest loop goes instead.
        auto victim = std::find_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return !v.loop; });
        if (victim == s.voices.end()) victim = s.voices.begin();
        s.device->Stop(victim->id);
        s.voices.erase(victim);
    }
    const uint32_t id = s.nextId++;
    // When the counter wraps to 0 it skips to 1, since 0 means no voice.
    if (s.nextId == kNoVoice) s.nextId = 1;
    Voice v;
    v.id = id;
    v.source = Ref<AudioSource>(source);
    v.clip = std::move(clip);
    // The scale is fixed for the voice's life, while the source's volume stays live.
    v.scale = Clamp01(scale);
    v.gain = GainOf(source, v.scale);
    v.loop = loop;
    v.oneShot = oneShot;
    s.device->Start(id, v.clip, v.gain, loop);
    s.voices.push_back(std::move(v));
    s.peak = std::max(s.peak, s.voices.size());
    return id;
}

void Audio::StopVoice(uint32_t voice) {
    if (voice == kNoVoice) return;
    State& s = S();
    const size_t before = s.voices.size();
    std::erase_if(s.voices, [voice](const Voice& v) { return v.id == voice; });
    // The id may belong to a voice that has already ended; the device is then left alone.
    if (s.voices.size() != before) s.device->Stop(voice);
}

bool Audio::IsVoicePlaying(uint32_t voice) {
    if (voice == kNoVoice) return false;
    const auto& voices = S().voices;
    return std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Audio::StopSource(ObjectId source) {
    if (!source) return;
    State& s = S();
    std::erase_if(s.voices, [&](const Voice& v) {
        if (v.source.Id() != source) return false;
        s.device->Stop(v.id);
        return true;
    });
}

int Audio::OneShotCount(std::string_view clip) {
    const auto& counts = S().oneShots;
    auto it = counts.find(clip);
    return it == counts.end() ? 0 : it->second;
}

int Audio::OneShotTotal() {
    return S().oneShotTotal;
}

size_t Audio::VoiceCount() {
    return S().voices.size();
}

size_t Audio::VoiceCount(std::string_view clip) {
    const auto& voices = S().voices;
    return static_cast<size_t>(
        std::count_if(voices.begin(), voices.end(), [clip](const Voice& v) { return v.clip->name == clip; }));
}

size_t Audio::PeakVoiceCount() {
    return S().peak;
}

std::vector<Audio::VoiceInfo> Audio::Voices() {
    std::vector<VoiceInfo> out;
    for (const Voice& v : S().voices)
        out.push_back({v.clip->name, v.source.Id(), v.oneShot, v.loop, v.position / AudioClip::kSampleRate});
    return out;
}

void Audio::ResetCounts() {
    State& s = S();
    s.oneShots.clear();
    s.oneShotTotal = 0;
    // Voices still sounding count towards the new peak, so with three playing it restarts at 3.
    s.peak = s.voices.size();
}

void Audio::Reset() {
    // Goes first so that no voices are left when ResetCounts takes the peak, which then becomes 0.
    Shutdown();
    ResetCounts();
    SetMuted(false);
}

}  // namespace Engine

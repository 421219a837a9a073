#include "Game/Assets/SoundClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/ThreadPriority.h"

namespace Game::SoundClips {

namespace {

using Samples = std::vector<float>;

constexpr double kRate = Engine::AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

// Seeded noise: every build gives the same samples.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float Unit() { return 0.5f * (Next() + 1.0f); }  // [0, 1)

private:
    uint32_t state_;
};

// sin(2π·phase) for a phase in cycles, from a table (fast enough for sweeps).
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float operator()(double phase) const {
        const double x = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + f * (table_[i + 1] - table_[i]);
    }

private:
    float table_[kSize + 1];
};

const SineTable& Sin() {
    static const SineTable table;
    return table;
}

// Smooth 0→1 ramp over [0, 1].
double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// A sine of fixed frequency by rotation, eight frames at a time (the eight
// are independent, so this runs far faster than one rotation per frame).
class Phasor {
public:
    static constexpr size_t kStep = 8;
    Phasor(double hz, double startPhase, double rate)
        : c_(std::cos(kTwoPi * startPhase)), s_(std::sin(kTwoPi * startPhase)) {
        const double w = kTwoPi * hz / rate;
        for (size_t i = 0; i < kStep; ++i) {
            rc_[i] = std::cos(w * i);
            rs_[i] = std::sin(w * i);
        }
        c8_ = std::cos(w * kStep);
        s8_ = std::sin(w * kStep);
    }
    // Adds gain * amp[i] * sin(...) for `n` frames (n a multiple of kStep).
    void Add(double* out, size_t n, const double* amp, double gain) {
        double c = c_, s = s_;
        double rc[kStep], rs[kStep];
        std::copy(rc_, rc_ + kStep, rc);  // locals: no aliasing with `out`, so the loops vectorise
        std::copy(rs_, rs_ + kStep, rs);
        for (size_t k = 0; k < n; k += kStep) {
            double block[kStep];
            for (size_t i = 0; i < kStep; ++i) block[i] = gain * amp[k + i] * (s * rc[i] + c * rs[i]);
            for (size_t i = 0; i < kStep; ++i) out[k + i] += block[i];
            const double nc = c * c8_ - s * s8_;
            s = s * c8_ + c * s8_;
            c = nc;
        }
        c_ = c;
        s_ = s;
    }

private:
    double c_, s_, c8_, s8_;
    double rc_[kStep], rs_[kStep];
};

// One partial of a note: frequency ratio, level and decay time (0: none).
struct Partial {
    double ratio, level, tau;
};

// Adds a note of partials at `start` seconds: a smooth attack, `hold` seconds,
// then a smooth release, `rate` frames a second. Frames past the end of `s`
// wrap to its start when `wrap` is set (the music loop), else they are dropped.
void AddNote(Samples& s, double start, double hz, double attack, double hold, double release,
             std::initializer_list<Partial> partials, double gain, bool wrap, double rate = kRate) {
    constexpr size_t kBlock = 256;
    const size_t n = s.size();
    const auto frames = [rate](double seconds) { return static_cast<size_t>(seconds * rate + 0.5); };
    const size_t first = frames(start);
    const size_t count = frames(hold + release);
    if (n == 0 || (!wrap && first >= n)) return;
    std::vector<Phasor> oscillators;
    std::vector<double> decay(partials.size() * kBlock);  // per-frame decay inside a block
    size_t p = 0;
    for (const Partial& partial : partials) {
        oscillators.emplace_back(hz * partial.ratio, 0.1 * p, rate);
        const double step = partial.tau > 0.0 ? std::exp(-1.0 / (partial.tau * rate)) : 1.0;
        double v = 1.0;
        for (size_t i = 0; i < kBlock; ++i, v *= step) decay[p * kBlock + i] = v;
        ++p;
    }
    double env[kBlock], tone[kBlock];
    const size_t attackEnd = frames(attack), releaseStart = frames(hold);
    for (size_t done = 0; done < count; done += kBlock) {
        for (size_t i = 0; i < kBlock; ++i) {
            const size_t j = done + i;
            double e = 1.0;
            if (j < attackEnd) e = Smooth(static_cast<double>(j) / attackEnd);
            if (j > releaseStart) e *= 1.0 - Smooth((j - releaseStart) / (release * rate));
            env[i] = e;
            tone[i] = 0.0;
        }
        p = 0;
        const double t0 = done / rate;
        for (const Partial& partial : partials) {
            const double level = partial.level * (partial.tau > 0.0 ? std::exp(-t0 / partial.tau) : 1.0);
            oscillators[p].Add(tone, kBlock, &decay[p * kBlock], level);
            ++p;
        }
        const size_t todo = std::min(kBlock, count - done);
        size_t at = first + done;
        for (size_t i = 0; i < todo; ++i, ++at) {
            if (at >= n) {
                if (!wrap) return;
                at -= n;
            }
            s[at] += static_cast<float>(gain * env[i] * tone[i]);
        }
    }
}

// State-variable filter (trapezoidal), stable under per-sample sweeps.
class Filter {
public:
    void Set(double hz, double q) {
        hz = std::clamp(hz, 20.0, kRate * 0.45);
        g_ = std::tan(std::numbers::pi * hz / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    void Run(double in) {
        const double v3 = in - ic2_;
        band = a1_ * ic1_ + a2_ * v3;
        low = ic2_ + a2_ * ic1_ + a3_ * v3;
        high = in - k_ * band - low;
        ic1_ = 2.0 * band - ic1_;
        ic2_ = 2.0 * low - ic2_;
    }
    double low = 0.0, band = 0.0, high = 0.0;

private:
    double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, ic1_ = 0.0, ic2_ = 0.0;
};

double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Attack then exponential decay (t in seconds).
double Pluck(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    return Smooth(t / attack) * std::exp(-t / tau);
}

// Fades both ends to exact silence and scales to `peak`.
void Finish(Samples& s, double fadeIn, double fadeOut, float peak) {
    const size_t n = s.size();
    const size_t in = std::min(n, Frames(fadeIn));
    const size_t out = std::min(n, Frames(fadeOut));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(Smooth(static_cast<double>(i) / in));
    for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(Smooth(static_cast<double>(i) / out));
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : s) v *= peak / max;
}

// ---- Effects --------------------------------------------------------------

// A pop: a quick downward pitch drop with a tiny burst of air.
Samples Ball() {
    Samples s(Frames(0.18));
    Noise noise(11);
    Filter hp;
    hp.Set(2500.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += (240.0 + 720.0 * std::exp(-t / 0.016)) / kRate;
        hp.Run(noise.Next());
        const double air = hp.high * std::exp(-t / 0.004) * 0.5;
        s[i] = static_cast<float>(Sin()(phase) * Pluck(t, 0.002, 0.045) + air);
    }
    Finish(s, 0.001, 0.02, 0.6f);
    return s;
}

// A squawk: "buk-BAWK" from a buzzy tone through two formants.
Samples Chicken() {
    Samples s(Frames(0.52));
    Noise noise(12);
    Filter f1, f2;
    f1.Set(950.0, 4.0);
    f2.Set(1900.0, 5.0);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        double f0, amp;
        if (t < 0.13) {  // "buk"
            f0 = 470.0 - 120.0 * t;
            amp = Smooth(t / 0.012) * Smooth((0.13 - t) / 0.03);
        } else {  // "BAWK", up then down
            const double u = (t - 0.16) / 0.34;
            f0 = 620.0 + 200.0 * std::sin(std::numbers::pi * std::clamp(u, 0.0, 1.0) * 0.8) - 120.0 * u;
            amp = 1.2 * Smooth((t - 0.16) / 0.02) * Smooth((0.5 - t) / 0.12);
        }
        f0 *= 1.0 + 0.03 * Sin()(t * 31.0);  // throaty flutter
        phase += f0 / kRate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        const double src = saw + 0.25 * noise.Next();
        f1.Run(src);
        f2.Run(src);
        s[i] = static_cast<float>(amp * (f1.band + 0.6 * f2.band + 0.05 * saw));
    }
    Finish(s, 0.002, 0.02, 0.55f);
    return s;
}

// A tick: a very short, bright blip.
Samples Click() {
    Samples s(Frames(0.035));
    Noise noise(13);
    Filter bp;
    bp.Set(4000.0, 2.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        bp.Run(noise.Next());
        const double tone = Sin()(1800.0 * t) + 0.5 * Sin()(3100.0 * t);
        s[i] = static_cast<float>((tone + 0.6 * bp.band) * Pluck(t, 0.0007, 0.005));
    }
    Finish(s, 0.0005, 0.01, 0.4f);
    return s;
}

// A swish: noise through a band that sweeps up and back down.
Samples Cloth() {
    const double length = 0.4;
    Samples s(Frames(length));
    Noise noise(14);
    Filter bp;
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = i / kRate / length;
        const double sweep = std::sin(std::numbers::pi * std::pow(x, 0.8));
        bp.Set(700.0 + 2800.0 * sweep * sweep, 1.3);
        bp.Run(noise.Next());
        s[i] = static_cast<float>(bp.band * sweep * sweep);
    }
    Finish(s, 0.005, 0.02, 0.5f);
    return s;
}

// A thud: a deep falling tone and a muffled knock.
Samples Crash() {
    Samples s(Frames(0.45));
    Noise noise(15);
    Filter lp;
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += (48.0 + 100.0 * std::exp(-t / 0.05)) / kRate;
        lp.Set(150.0 + 500.0 * std::exp(-t / 0.04), 0.8);
        lp.Run(noise.Next());
        s[i] =
            static_cast<float>(Sin()(phase) * Pluck(t, 0.003, 0.12) + 1.5 * lp.low * Pluck(t, 0.001, 0.05));
    }
    Finish(s, 0.001, 0.03, 0.7f);
    return s;
}

// A munch: three crunchy bites with a little "mm".
Samples Food() {
    Samples s(Frames(0.56));
    Noise noise(16);
    Filter lp;
    lp.Set(1400.0, 0.9);
    float gate = 1.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        if (i % 220 == 0) gate = noise.Unit() < 0.35f ? 0.2f : 1.0f;  // crackle
        lp.Run(noise.Next() * gate);
        double bites = 0.0;
        for (double start : {0.0, 0.18, 0.36}) {
            const double u = (t - start) / 0.13;
            if (u >= 0.0 && u <= 1.0) bites += std::sin(std::numbers::pi * u) * std::exp(-2.0 * u);
        }
        const double hum = 0.25 * Sin()(170.0 * t) * (0.6 + 0.4 * bites);
        s[i] = static_cast<float>(bites * (lp.low + hum));
    }
    Finish(s, 0.002, 0.03, 0.55f);
    return s;
}

// A quack: a nasal buzz, slightly falling, through moving formants.
Samples Hit() {
    const double length = 0.3;
    Samples s(Frames(length));
    Filter f1, f2;
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double x = t / length;
        const double f0 = (330.0 - 60.0 * x) * (1.0 + 0.12 * std::exp(-t / 0.02));
        phase += f0 / kRate;
        const double p = phase - std::floor(phase);
        const double pulse = (p < 0.3 ? 1.0 : -0.43) + 0.6 * (2.0 * p - 1.0);
        f1.Set(1350.0 - 450.0 * x, 3.0);
        f2.Set(2600.0 - 400.0 * x, 4.0);
        f1.Run(pulse);
        f2.Run(pulse);
        const double amp = Smooth(t / 0.008) * Smooth((length - t) / 0.12);
        s[i] = static_cast<float>(amp * (f1.band + 0.5 * f2.band + 0.1 * pulse));
    }
    Finish(s, 0.002, 0.02, 0.6f);
    return s;
}

// A rising boing: a springy upward sweep.
Samples Jump() {
    const double length = 0.4;
    Samples s(Frames(length));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double x = t / length;
        const double f = 180.0 * std::pow(4.0, x) * (1.0 + 0.07 * Sin()(14.0 * t));
        phase += f / kRate;
        const double tone = Sin()(phase) + 0.25 * Sin()(2.0 * phase);
        s[i] = static_cast<float>(tone * Smooth(t / 0.006) * std::pow(1.0 - x, 1.5));
    }
    Finish(s, 0.002, 0.02, 0.55f);
    return s;
}

// Adds a soft bell (partials 1, 2 and 2.76) of `hz` starting at `start` seconds.
void AddBell(Samples& s, double start, double hz, double gain, double tau) {
    AddNote(s, start, hz, 0.004, 5.0 * tau, 0.2,
            {{1.0, 1.0, tau}, {2.0, 0.3, 0.4 * tau}, {2.76, 0.12, 0.2 * tau}}, gain, false);
}

// A lullaby chime: three bells falling G-E-C.
Samples Sleep() {
    Samples s(Frames(1.8));
    AddBell(s, 0.0, MidiHz(79), 1.0, 0.5);
    AddBell(s, 0.32, MidiHz(76), 0.9, 0.55);
    AddBell(s, 0.64, MidiHz(72), 1.0, 0.7);
    Finish(s, 0.002, 0.25, 0.45f);
    return s;
}

// A splash: a bright burst that settles, with a few bubbles.
Samples Wash() {
    const double length = 0.8;
    Samples s(Frames(length));
    Noise noise(17);
    Filter lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        lp.Set(700.0 + 4500.0 * std::exp(-t / 0.12), 0.9);
        lp.Run(noise.Next());
        s[i] = static_cast<float>(lp.low * Pluck(t, 0.006, 0.16));
    }
    for (int b = 0; b < 8; ++b) {
        const double start = 0.08 + 0.6 * noise.Unit();
        const double hz = 500.0 + 700.0 * noise.Unit();
        const size_t first = Frames(start), count = Frames(0.035);
        double phase = 0.0;
        for (size_t j = 0; j < count && first + j < s.size(); ++j) {
            const double u = static_cast<double>(j) / count;
            phase += hz * (1.0 + 0.8 * u) / kRate;
            s[first + j] += static_cast<float>(0.25 * Sin()(phase) * std::sin(std::numbers::pi * u));
        }
    }
    Finish(s, 0.002, 0.05, 0.55f);
    return s;
}

// Adds a soft brassy note (partials 1..3) that fades a little as it holds.
void AddHorn(Samples& s, double start, double length, double hz, double gain) {
    AddNote(s, start, hz, 0.01, length, 0.06, {{1.0, 1.0, 2.5}, {2.0, 0.4, 2.0}, {3.0, 0.18, 1.5}}, gain,
            false);
}

// A little fanfare: C-E-G, then a held high C over a soft chord.
Samples Win() {
    Samples s(Frames(1.15));
    AddHorn(s, 0.00, 0.11, MidiHz(72), 0.8);
    AddHorn(s, 0.11, 0.11, MidiHz(76), 0.8);
    AddHorn(s, 0.22, 0.11, MidiHz(79), 0.8);
    AddHorn(s, 0.33, 0.72, MidiHz(84), 1.0);
    AddHorn(s, 0.33, 0.72, MidiHz(76), 0.35);
    AddHorn(s, 0.33, 0.72, MidiHz(79), 0.35);
    Finish(s, 0.002, 0.05, 0.6f);
    return s;
}

// ---- Music ----------------------------------------------------------------

// 80 beats a minute, 32 beats: 24 s. Everything is written modulo the loop
// length, so notes ringing past the end continue at the start: no seam.
// NOTE: the music holds nothing above ~2.7 kHz, so it is rendered at half
// rate and doubled by interpolation (wrapping too), which halves its cost.
constexpr double kBeat = 0.75;
constexpr int kBeats = 32;
constexpr double kMusicRate = kRate / 2.0;

// A warm pad tone: a slightly detuned pair and a soft octave.
void AddPadTone(Samples& s, double start, double length, double hz, double gain, bool octave) {
    if (octave)
        AddNote(s, start, hz, 1.4, length, 1.8, {{0.9985, 1.0, 0.0}, {1.0015, 1.0, 0.0}, {2.0, 0.3, 0.0}},
                gain, true, kMusicRate);
    else
        AddNote(s, start, hz, 1.4, length, 1.8, {{0.9985, 1.0, 0.0}, {1.0015, 1.0, 0.0}}, gain, true,
                kMusicRate);
}

// A soft music-box note.
void AddMelodyNote(Samples& s, double start, double hz, double gain) {
    AddNote(s, start, hz, 0.015, 1.2, 0.4, {{1.0, 1.0, 0.7}, {2.0, 0.2, 0.3}, {3.0, 0.05, 0.2}}, gain, true,
            kMusicRate);
}

Samples Music() {
    const size_t half = static_cast<size_t>(kBeat * kBeats * kMusicRate);
    Samples pad(half), melody(half);
    // Chords of two bars each: C, Am, F, G (MIDI notes), over their root an octave down.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double loop = kBeat * kBeats;
    for (int c = 0; c < 4; ++c) {
        const double start = std::fmod(c * 8 * kBeat - 0.5 + loop, loop);  // swells in just before the bar
        const double length = 8 * kBeat - 0.4;
        AddPadTone(pad, start, length, MidiHz(chords[c][0] - 12), 0.22, true);
        for (int note : chords[c]) AddPadTone(pad, start, length, MidiHz(note), 0.12, false);
    }
    // Pentatonic (C D E G A) melody: {beat, MIDI note}.
    struct Note {
        double beat;
        int midi;
    };
    const Note notes[] = {
        {0, 76},  {1, 79},  {2, 81},  {3, 79},  {4, 76},  {5.5, 74},  {6, 72},              // over C
        {8, 69},  {9, 72},  {10, 76}, {11, 74}, {12, 72}, {13.5, 69}, {14, 69},             // over Am
        {16, 69}, {17, 72}, {18, 74}, {19, 72}, {20, 69}, {21, 67},   {22, 69},             // over F
        {24, 67}, {25, 69}, {26, 74}, {27, 76}, {28, 74}, {30, 79},   {30.5, 76}, {31, 74}  // over G
    };
    for (const Note& note : notes) AddMelodyNote(melody, note.beat * kBeat, MidiHz(note.midi), 0.3);
    // Melody with a soft echo half a beat later, over the pad.
    const size_t echo = static_cast<size_t>(kBeat * 0.5 * kMusicRate);
    Samples mix(half);
    for (size_t i = 0; i < half; ++i) mix[i] = pad[i] + melody[i] + 0.3f * melody[(i + half - echo) % half];
    Samples s(2 * half);
    for (size_t i = 0; i < half; ++i) {
        s[2 * i] = mix[i];
        s[2 * i + 1] = 0.5f * (mix[i] + mix[(i + 1) % half]);
    }
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : s) v *= 0.45f / max;
    return s;
}

using Builder = Samples (*)();
constexpr std::pair<std::string_view, Builder> kBuilders[] = {
    {"ball", Ball},   {"chicken", Chicken}, {"click", Click}, {"cloth", Cloth},
    {"crash", Crash}, {"food", Food},       {"hit", Hit},     {"jump", Jump},
    {"sleep", Sleep}, {"wash", Wash},       {"win", Win},     {kMusic, Music}};

// The clips, each handed out at once and made by one worker thread in the order above,
// the music (the longest, and the first to play) first.
class Synth {
public:
    Synth() {
        for (const auto& [name, build] : kBuilders)
            clips_.emplace(std::string(name),
                           Engine::MakePendingClip(std::string(name), fills_[Index(name)]));
        worker_ = std::thread([this] {
            // Below the main thread: on two cores the window's first frame comes first.
            Engine::RunBelowMainThread();
            fills_[Index(kMusic)].set_value(Music());
            for (const auto& [name, build] : kBuilders)
                if (name != kMusic) fills_[Index(name)].set_value(build());
        });
    }
    ~Synth() { worker_.join(); }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    Engine::ClipPtr Find(std::string_view name) const {
        auto it = clips_.find(name);
        return it != clips_.end() ? it->second : nullptr;
    }

private:
    static size_t Index(std::string_view name) {
        for (size_t i = 0; i < std::size(kBuilders); ++i)
            if (kBuilders[i].first == name) return i;
        return 0;
    }
    std::array<std::promise<Samples>, std::size(kBuilders)> fills_;
    std::map<std::string, Engine::ClipPtr, std::less<>> clips_;  // written before the worker starts
    std::thread worker_;                                         // last: started after the rest
};

Synth& TheSynth() {
    static Synth synth;
    return synth;
}

}  // namespace

Engine::ClipPtr Build(std::string_view name) {
    for (const auto& [clipName, build] : kBuilders)
        if (clipName == name) return Engine::MakeClip(std::string(name), build());
    return nullptr;
}

void StartBuilding() {
    TheSynth();
}

Engine::ClipPtr Get(std::string_view name) {
    return TheSynth().Find(name);
}

void BuildAll() {
    for (std::string_view name : kEffects) Get(name)->Samples();
    Get(kMusic)->Samples();
}

}  // namespace Game::SoundClips

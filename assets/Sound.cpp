#include "Sound.h"

#include <cmath>
#include <complex>
#include <cstdio>

namespace assetgen {

namespace {

constexpr int kRate = 44100;
// RMS of the mixed music: a quiet bed, about -20 LUFS (0.152 measured
// -16 LUFS with ffmpeg's ebur128), so that the buttons' effects stand out
// over it (bench/sound_levels.sh).
constexpr double kMusicRms = 0.1;

int16_t toPcm(double v) {
    v = std::fmax(-1.0, std::fmin(1.0, v));
    return static_cast<int16_t>(std::lround(v * 32000.0));
}

// A pitched blip: sine sweeping from f0 to f1 with an exponential decay.
Samples blip(double seconds, double f0, double f1, double decay, double gain) {
    const int n = static_cast<int>(seconds * kRate);
    Samples out(static_cast<size_t>(n) * 2);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (static_cast<double>(i) / n);
        phase += 2 * M_PI * f / kRate;
        const double attack = std::fmin(1.0, i / 40.0);
        const double v = gain * attack * std::exp(-t * decay) * std::sin(phase);
        out[2 * i] = out[2 * i + 1] = toPcm(v);
    }
    return out;
}

}  // namespace

// A soft, woody pop: a low sine that falls a fifth, with a rounded attack.
Samples mainButtonClick() { return blip(0.12, 660, 440, 38, 0.55); }

// A light, high bell tick, shorter and brighter than the main pop.
Samples subButtonClick() { return blip(0.07, 1320, 1480, 60, 0.6); }

namespace {

constexpr double kBeat = 0.5;          // 120 beats a minute
constexpr int kBars = 24;              // three eight-bar sections: 48 s before it repeats
constexpr double kLoopSeconds = kBars * 4 * kBeat;

// The loop's two channels, mixed in double precision. A note that rings past
// the end of the loop wraps to its start, so the loop joins without a seam.
struct Mix {
    std::vector<double> left, right;
    explicit Mix(size_t n) : left(n), right(n) {}
    void add(size_t i, double v, double pan) {
        const size_t k = i % left.size();
        left[k] += v * (1 - pan);
        right[k] += v * (1 + pan);
    }
};

double pitch(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A sine oscillator and an exponential decay stepped one sample at a time by
// multiplication (a rotating phasor), far cheaper than sin() and exp() per sample.
struct Partial {
    std::complex<double> phasor{0, 1}, step;
    double level, decay;
    Partial(double freq, double gain, double perSecond)
        : step(std::polar(1.0, 2 * M_PI * freq / kRate)), level(gain), decay(std::exp(-perSecond / kRate)) {}
    double next() {
        const double v = level * phasor.real();
        phasor *= step;
        level *= decay;
        return v;
    }
};

// A mallet voice: a sine with a soft second and fourth partial, quick attack, long decay.
void mallet(Mix& mix, double start, double seconds, int midi, double gain, double pan) {
    const double f = pitch(midi);
    const size_t s0 = static_cast<size_t>(start * kRate);
    const int len = static_cast<int>((seconds + 0.4) * kRate);
    Partial partials[] = {{f, 1.0, 4.5}, {2 * f, 0.3, 13.5}, {4 * f, 0.08, 24.5}};
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double edges = std::fmin(1.0, t / 0.008) * std::fmin(1.0, (len - i) / (0.05 * kRate));
        const double v = partials[0].next() + partials[1].next() + partials[2].next();
        mix.add(s0 + static_cast<size_t>(i), gain * edges * v, pan);
    }
}

// A round bass: a sine with a touch of its octave, held for the note and released softly.
void bass(Mix& mix, double start, double seconds, int midi, double gain) {
    const double f = pitch(midi);
    const size_t s0 = static_cast<size_t>(start * kRate);
    const int len = static_cast<int>(seconds * kRate);
    Partial held[] = {{f, 0.6, 0}, {2 * f, 0.12, 0}}, fading[] = {{f, 0.4, 3}, {2 * f, 0.08, 3}};
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double edges = std::fmin(1.0, t / 0.015) * std::fmin(1.0, (len - i) / (0.06 * kRate));
        const double v = held[0].next() + held[1].next() + fading[0].next() + fading[1].next();
        mix.add(s0 + static_cast<size_t>(i), gain * edges * v, 0);
    }
}

// A soft kick: a sine falling from 120 to 50 Hz.
void kick(Mix& mix, double start, double gain) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    double phase = 0;
    for (int i = 0; i < static_cast<int>(0.25 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * M_PI * (50 + 70 * std::exp(-t * 30)) / kRate;
        mix.add(s0 + static_cast<size_t>(i), gain * std::fmin(1.0, t / 0.003) * std::exp(-t * 14) * std::sin(phase), 0);
    }
}

// A shaker: deterministic noise, high-passed by differencing, with a short decay.
void shaker(Mix& mix, double start, double gain, double pan, uint32_t& seed) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    double last = 0;
    for (int i = 0; i < static_cast<int>(0.06 * kRate); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        const double t = static_cast<double>(i) / kRate;
        mix.add(s0 + static_cast<size_t>(i), gain * std::fmin(1.0, t / 0.004) * std::exp(-t * 60) * (noise - last), pan);
        last = noise;
    }
}

// Chord roots of the 24 bars (MIDI notes, C major): sections A, B and A' in turn.
constexpr int kRoots[kBars] = {48, 45, 41, 43, 48, 45, 41, 43,   // C Am F G
                               41, 43, 48, 45, 41, 43, 40, 43,   // F G C Am F G Em G
                               48, 45, 41, 43, 48, 41, 43, 48};  // C Am F G C F G C
// Chord tones above the root: major or minor triad by bar.
constexpr bool kMinor[kBars] = {false, true, false, false, false, true, false, false, false, false, false, true,
                                false, false, true,  false, false, true, false, false, false, false, false, false};

// The tune: per bar, eight eighth notes as steps of the chord (0 root, 1 third,
// 2 fifth, 3 octave, 4 tenth; -1 rest), one pattern per bar of a section.
constexpr int kMelody[8][8] = {{2, -1, 3, 2, 1, -1, 0, 1}, {2, 3, 4, 3, 2, -1, 1, -1}, {0, 1, 2, 3, 2, 1, 2, -1},
                               {3, -1, 2, 1, 2, -1, -1, -1}, {4, 3, 2, -1, 3, 2, 1, -1}, {1, 2, 3, -1, 2, -1, 0, -1},
                               {2, 2, 3, 4, 3, -1, 2, 1},    {0, -1, 1, 2, 0, -1, -1, -1}};

int chordTone(int bar, int step) {
    constexpr int kMajor[] = {0, 4, 7, 12, 16}, kMinorTones[] = {0, 3, 7, 12, 15};
    return kRoots[bar] + 24 + (kMinor[bar] ? kMinorTones[step] : kMajor[step]);
}

}  // namespace

namespace {

// A click of the shutter: a burst of noise, high-passed by differencing,
// that dies within a few milliseconds, added into `out` from `start`.
void shutterBlade(std::vector<double>& out, double start, double gain, uint32_t& seed) {
    const size_t s0 = static_cast<size_t>(start * kRate);
    double last = 0;
    for (size_t i = 0; s0 + i < out.size() && i < static_cast<size_t>(0.05 * kRate); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        const double t = static_cast<double>(i) / kRate;
        out[s0 + i] += gain * std::fmin(1.0, t / 0.0008) * std::exp(-t * 140) * (noise - last);
        last = noise;
    }
}

}  // namespace

// Two blade clicks 90 ms apart, the first louder, and a quiet high chime (two
// sines a fifth apart, above the music's melody) that rings out after them.
Samples shutterClick() {
    const size_t n = static_cast<size_t>(0.35 * kRate);
    std::vector<double> mono(n);
    uint32_t seed = 2024;
    shutterBlade(mono, 0.0, 0.6, seed);
    shutterBlade(mono, 0.09, 0.4, seed);
    Partial chime[] = {{2093, 0.22, 14}, {3136, 0.1, 18}};
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double edges = std::fmin(1.0, t / 0.004) * std::fmin(1.0, static_cast<double>(n - i) / (0.03 * kRate));
        mono[i] += edges * (chime[0].next() + chime[1].next());
    }
    Samples out(n * 2);
    for (size_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = toPcm(mono[i]);
    return out;
}

Samples musicLoop() {
    const size_t n = static_cast<size_t>(kLoopSeconds * kRate);
    Mix mix(n);
    uint32_t seed = 12345;
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        const int section = bar / 8;
        const int* line = kMelody[(bar + section * 3) % 8];
        for (int e = 0; e < 8; ++e)
            if (line[e] >= 0) mallet(mix, t0 + e * kBeat / 2, kBeat / 2, chordTone(bar, line[e]), 0.16, -0.25);
        // A second mallet answers with chord tones on the off-beats in the middle section.
        if (section == 1)
            for (int e = 1; e < 8; e += 2) mallet(mix, t0 + e * kBeat / 2, kBeat / 2, chordTone(bar, e % 3) - 12, 0.07, 0.35);
        for (int beat = 0; beat < 4; ++beat) {
            const int note = kRoots[bar] - 12 + (beat == 2 ? 7 : 0);
            bass(mix, t0 + beat * kBeat, kBeat * 0.9, note, 0.2);
            if (beat % 2 == 0) kick(mix, t0 + beat * kBeat, 0.22);
            shaker(mix, t0 + beat * kBeat + kBeat / 2, 0.05, 0.3, seed);
            if (section != 0) shaker(mix, t0 + beat * kBeat, 0.025, -0.3, seed);
        }
    }
    // Loudness: the level is set so the loop measures about -20 LUFS.
    double sumSquares = 0;
    for (size_t i = 0; i < n; ++i) sumSquares += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
    const double rms = std::sqrt(sumSquares / (2.0 * static_cast<double>(n)));
    const double gain = kMusicRms / rms;
    Samples out(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = toPcm(mix.left[i] * gain);
        out[2 * i + 1] = toPcm(mix.right[i] * gain);
    }
    return out;
}

bool writeWav(const std::string& path, const Samples& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(2);  // channels
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace assetgen

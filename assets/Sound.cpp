#include "Sound.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr int kRate = 44100;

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

Samples mainButtonClick() { return blip(0.09, 900, 600, 45, 0.7); }

Samples subButtonClick() { return blip(0.05, 1900, 2300, 80, 0.5); }

Samples musicLoop() {
    // Eight bars of a pentatonic tune at 100 beats a minute, two beats per
    // note, over a soft bass; every note has decayed before the loop ends.
    constexpr double kBeat = 0.6;
    constexpr int kMelody[] = {0, 2, 4, 7, 4, 2, 4, 9, 7, 4, 2, 0, 2, 4, 2, 0};
    constexpr int kBass[] = {0, 0, 5, 5, 7, 7, 0, 0};
    const double seconds = 16 * kBeat;
    const int n = static_cast<int>(seconds * kRate);
    std::vector<double> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
    auto note = [&](double start, double length, double freq, double gain, double pan) {
        const int s0 = static_cast<int>(start * kRate);
        const int len = static_cast<int>(length * kRate);
        for (int i = 0; i < len && s0 + i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::fmin(1.0, t / 0.02) * std::exp(-t * 3.0) *
                               std::fmin(1.0, (len - i) / (0.05 * kRate));
            const double v = gain * env *
                             (std::sin(2 * M_PI * freq * t) + 0.25 * std::sin(4 * M_PI * freq * t));
            left[static_cast<size_t>(s0 + i)] += v * (1 - pan);
            right[static_cast<size_t>(s0 + i)] += v * (1 + pan);
        }
    };
    auto pitch = [](int semitone, double base) { return base * std::pow(2.0, semitone / 12.0); };
    for (int i = 0; i < 16; ++i) note(i * kBeat, kBeat * 0.95, pitch(kMelody[i], 523.25), 0.22, -0.2);
    for (int i = 0; i < 8; ++i) note(i * 2 * kBeat, 2 * kBeat * 0.95, pitch(kBass[i], 130.81), 0.25, 0.2);
    Samples out(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        out[2 * static_cast<size_t>(i)] = toPcm(left[static_cast<size_t>(i)]);
        out[2 * static_cast<size_t>(i) + 1] = toPcm(right[static_cast<size_t>(i)]);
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

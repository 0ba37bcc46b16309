#pragma once

// Small building blocks for the sound recipes: deterministic noise, a filter, envelopes and tones.
// Everything works on mono double samples at kSampleRate.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline std::uint32_t hashName(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double semitoneRatio(double semitones) { return std::pow(2.0, semitones / 12.0); }

// xorshift32: the same noise on every run and every machine, whatever the C library does.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double uniform() { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    double noise() { return uniform() * 2.0 - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint32_t s_;
};

// State-variable filter (trapezoidal form): stable while the cutoff moves every sample.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoffHz, double q) {
        const double fc = std::clamp(cutoffHz, 20.0, 0.45 * kSampleRate);
        const double g = std::tan(kPi * fc / kSampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

  private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Linear rise over `attack`, then exponential fall with time constant `tau`.
inline double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A smooth swell and fade over [0, length]: zero at both ends.
inline double hump(double t, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    const double s = std::sin(kPi * t / length);
    return s * s;
}

// Exponential glide from f0 to f1 over `time`, then holding f1.
inline double glide(double t, double f0, double f1, double time) {
    const double u = std::clamp(t / time, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, u);
}

// A phase accumulator, so that a changing frequency never makes the waveform jump.
class Phase {
  public:
    double advance(double freqHz) {
        const double now = phase_;
        phase_ += kTwoPi * freqHz / kSampleRate;
        if (phase_ >= kTwoPi) phase_ -= kTwoPi * std::floor(phase_ / kTwoPi);
        return now;
    }

  private:
    double phase_ = 0.0;
};

// Band-limited shapes built from their harmonics below Nyquist (at most `maxHarmonics`).
inline double softSquare(double phase, double freqHz, int maxHarmonics = 7) {
    double v = 0.0;
    for (int k = 1, n = 0; n < maxHarmonics && k * freqHz < 0.45 * kSampleRate; k += 2, ++n) {
        v += std::sin(k * phase) / k;
    }
    return v * (4.0 / kPi);
}
inline double softSaw(double phase, double freqHz, int maxHarmonics = 8) {
    double v = 0.0;
    for (int k = 1; k <= maxHarmonics && k * freqHz < 0.45 * kSampleRate; ++k) v += std::sin(k * phase) / k;
    return v * (2.0 / kPi);
}
inline double softTriangle(double phase, double freqHz, int maxHarmonics = 5) {
    double v = 0.0;
    double sign = 1.0;
    for (int k = 1, n = 0; n < maxHarmonics && k * freqHz < 0.45 * kSampleRate; k += 2, ++n) {
        v += sign * std::sin(k * phase) / (k * k);
        sign = -sign;
    }
    return v * (8.0 / (kPi * kPi));
}

struct Partial {
    double ratio;  // to the note's frequency
    double amp;
    double tau;  // decay time constant, seconds
};

// Adds a struck note (bell, pluck, coin) at `start`: each partial decays on its own. Partials above
// Nyquist are left out. With `wrap`, samples past the end continue at the start (seamless loops).
inline void strike(std::vector<double>& out, double start, double freqHz, double gain,
                   const std::vector<Partial>& partials, double attack = 0.002, bool wrap = false) {
    double longest = 0.0;
    for (const Partial& p : partials) longest = std::max(longest, p.tau);
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround((attack + 7.0 * longest) * kSampleRate);
    const long size = static_cast<long>(out.size());
    for (const Partial& p : partials) {
        const double f = freqHz * p.ratio;
        if (f >= 0.45 * kSampleRate) continue;
        const double w = kTwoPi * f / kSampleRate;
        for (long i = 0; i < count; ++i) {
            long at = first + i;
            if (wrap) {
                at %= size;
            } else if (at >= size) {
                break;
            }
            if (at < 0) continue;
            const double t = static_cast<double>(i) / kSampleRate;
            out[static_cast<std::size_t>(at)] +=
                gain * p.amp * attackDecay(t, attack, p.tau) * std::sin(w * i);
        }
    }
}

inline double seconds(long sample) { return static_cast<double>(sample) / kSampleRate; }
inline std::size_t samplesFor(double secs) {
    return static_cast<std::size_t>(std::lround(secs * kSampleRate));
}

}  // namespace soundgen

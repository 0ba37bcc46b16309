#include "soundgen/music_synth.h"

#include <algorithm>
#include <cmath>

#include "soundgen/dsp.h"

namespace soundgen {

namespace {

constexpr double kBeatsPerMinute = 80.0;
constexpr double kBeat = 60.0 / kBeatsPerMinute;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Note {
    double beat;    // start, in beats from the top of the loop
    double length;  // in beats
    int pitch;      // MIDI note
};

// Chord of each bar, as MIDI notes around middle C: C, Am, F, G, C, Am, F, G.
constexpr int kChords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                   {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
constexpr int kRoots[kBars] = {48, 45, 41, 43, 48, 45, 41, 43};

// The tune: a question in bars 1-4, its answer in bars 5-8 leading back to the top.
constexpr Note kMelody[] = {
    {0, 1, 76},    {1, 1, 79},      {2, 0.5, 76},   {2.5, 0.5, 74},  {3, 1, 72},   // C
    {4, 1.5, 69},  {5.5, 0.5, 72},  {6, 2, 76},                                    // Am
    {8, 1, 77},    {9, 0.5, 76},    {9.5, 0.5, 74}, {10, 1, 72},     {11, 1, 69},  // F
    {12, 1, 71},   {13, 1, 74},     {14, 2, 67},                                   // G
    {16, 1, 76},   {17, 1, 79},     {18, 1, 84},    {19, 1, 79},                   // C
    {20, 1.5, 81}, {21.5, 0.5, 79}, {22, 2, 76},                                   // Am
    {24, 1, 77},   {25, 1, 81},     {26, 0.5, 79},  {26.5, 0.5, 77}, {27, 1, 76},  // F
    {28, 2, 74},   {30, 1, 71},     {31, 1, 74},                                   // G, back to the top
};

std::size_t loopSamples() { return samplesFor(kBars * kBeatsPerBar * kBeat); }

// Adds a held note whose envelope is attack, hold for `length`, then exponential release; the tail wraps.
template <typename Voice>
void held(std::vector<double>& out, double start, double length, double attack, double release, double gain,
          Voice voice) {
    const long size = static_cast<long>(out.size());
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround((length + 6.0 * release) * kSampleRate);
    for (long i = 0; i < count; ++i) {
        const double t = seconds(i);
        double env = std::min(1.0, t / attack);
        if (t > length) env *= std::exp(-(t - length) / release);
        out[static_cast<std::size_t>((first + i) % size)] += gain * env * voice(t);
    }
}

void addPad(std::vector<double>& out) {
    const double barLength = kBeatsPerBar * kBeat;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int tone : kChords[bar]) {
            const double f = midiToHz(tone);
            // Two slightly detuned sines and a touch of octave: warm and soft.
            auto voice = [f](double t) {
                return std::sin(kTwoPi * f * t) + 0.7 * std::sin(kTwoPi * f * 1.003 * t) +
                       0.15 * std::sin(kTwoPi * 2.0 * f * t);
            };
            held(out, bar * barLength, barLength - 0.1, 0.4, 0.25, 0.05, voice);
        }
    }
}

void addBass(std::vector<double>& out) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double top = bar * kBeatsPerBar * kBeat;
        const int notes[2] = {kRoots[bar], kRoots[bar] + 7};  // root, then the fifth on beat 3
        for (int half = 0; half < 2; ++half) {
            const double f = midiToHz(notes[half]);
            auto voice = [f](double t) {
                return (std::sin(kTwoPi * f * t) + 0.2 * std::sin(kTwoPi * 2.0 * f * t)) * std::exp(-t / 1.6);
            };
            held(out, top + half * 2 * kBeat, 2 * kBeat - 0.12, 0.015, 0.06, 0.32, voice);
        }
    }
}

void addMelody(std::vector<double>& out, double delayBeats, double gain) {
    const double loopBeats = kBars * kBeatsPerBar;
    for (const Note& n : kMelody) {
        const double f = midiToHz(n.pitch);
        auto voice = [f](double t) {
            // A mellow bell-piano: the upper partials fade first.
            return std::sin(kTwoPi * f * t) * std::exp(-t / 1.2) +
                   0.3 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.4) +
                   0.08 * std::sin(kTwoPi * 3.0 * f * t) * std::exp(-t / 0.2);
        };
        const double beat = std::fmod(n.beat + delayBeats, loopBeats);
        held(out, beat * kBeat, n.length * kBeat - 0.05, 0.01, 0.18, gain, voice);
    }
}

void addArpeggio(std::vector<double>& out) {
    // Eighth notes through the chord an octave up: root, third, fifth, octave, fifth, third, ...
    static const int kPattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const int index = kPattern[step];
            const int pitch = (index == 3 ? kChords[bar][0] + 12 : kChords[bar][index]) + 12;
            const double start = (bar * kBeatsPerBar + step * 0.5) * kBeat;
            strike(out, start, midiToHz(pitch), step == 0 ? 0.07 : 0.05,
                   {{1.0, 1.0, 0.16}, {2.0, 0.25, 0.07}, {3.0, 0.08, 0.03}}, 0.003, true);
        }
    }
}

}  // namespace

double musicDuration() { return static_cast<double>(loopSamples()) / kSampleRate; }

std::vector<float> synthesizeMusic() {
    std::vector<double> mix(loopSamples(), 0.0);
    addPad(mix);
    addBass(mix);
    addMelody(mix, 0.0, 0.22);
    addMelody(mix, 0.75, 0.07);  // a soft echo, a dotted eighth behind
    addArpeggio(mix);

    double peak = 0.0;
    for (double& v : mix) {
        v = std::tanh(1.1 * v);  // rounds off the rare peaks where every part lines up
        peak = std::max(peak, std::abs(v));
    }
    const double gain = peak > 0.0 ? 0.8 / peak : 0.0;
    std::vector<float> result(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) result[i] = static_cast<float>(mix[i] * gain);
    return result;
}

}  // namespace soundgen

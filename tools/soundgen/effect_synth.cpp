/*
 * Turns a sound entry into normalised mono samples. The entry's kind selects a row of a table,
 * which gives the buffer length, the peak level and the function that draws the sound. That
 * function works on a canvas holding a zeroed buffer, a pitch ratio and a noise generator seeded
 * from the entry's name, and a last pass fades the ends and scales the peak. Loops that assign
 * samples with = must run before any helper that adds with +=, or they would wipe out the added
 * layer. The generator is shared by the whole recipe, so adding, removing or reordering draws
 * changes all the noise that follows.
 */
#include "soundgen/effect_synth.h"

#include <algorithm>
#include <cmath>

#include "soundgen/dsp.h"

namespace soundgen {

namespace {

using Buffer = std::vector<double>;

// What a recipe draws with: the samples to fill, the pitch ratio from the shift, and seeded noise.
struct Canvas {
    // The member order matters, because synthesizeEffect fills this struct by position. The buffer
    // already has its final length when a recipe sees it, and recipes write within it without
    // resizing.
    Buffer out;
    double pitch;
    Rng rng;
    double t(std::size_t i) const { return seconds(static_cast<long>(i)); }
};

// A band of noise decaying from `start` (clacks, crackles, transients).
void noiseBurst(Canvas& c, double start, double tau, double cutoff, double q, double gain) {
    Svf filter;
    const std::size_t first = samplesFor(start);
    // Seven time constants take the burst down to exp(-7), about 0.001 of its start, so stopping
    // there is inaudible. A burst that starts past the end of the buffer gets last <= first, which
    // skips the loop and draws no noise.
    const std::size_t last = std::min(c.out.size(), first + samplesFor(7.0 * tau));
    for (std::size_t i = first; i < last; ++i) {
        const double t = seconds(static_cast<long>(i - first));
        c.out[i] += gain * std::exp(-t / tau) * filter.process(c.rng.noise(), cutoff, q).band;
    }
}

// A filtered-noise rush whose centre follows `cutoff(t)` and loudness `amp(t)`.
template <typename Cutoff, typename Amp>
void rush(Canvas& c, double q, Cutoff cutoff, Amp amp) {
    Svf filter;
    // Covers the whole buffer and draws one noise value per sample even where amp(t) is zero, so a
    // rush moves the generator on by the same amount whatever its envelope.
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        c.out[i] += amp(t) * filter.process(c.rng.noise(), cutoff(t), q).band;
    }
}

// Higher partials have shorter time constants, so the note starts bright and mellows as it rings.
// Ratios are relative to the struck frequency.
const std::vector<Partial> kBellShort{{1.0, 1.0, 0.08}, {2.0, 0.3, 0.04}, {3.0, 0.1, 0.02}};

void renderClick(Canvas& c) {
    Svf hp;
    // The frequency is constant here, so sin(2*pi*f*t) is enough. Recipes whose frequency moves
    // use a Phase instead, since multiplying a changing f by t would bend the pitch wrongly.
    const double f = 1800.0 * c.pitch;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        c.out[i] = std::sin(kTwoPi * f * t) * std::exp(-t / 0.008) +
                   0.3 * std::sin(kTwoPi * 2.7 * f * t) * std::exp(-t / 0.004) +
                   0.25 * hp.process(c.rng.noise(), 3000.0, 0.7).high * std::exp(-t / 0.0015);
    }
}

// Draws no noise, so the entry's name has no effect on this sound; the pitch shift alone varies
// it.
void renderTick(Canvas& c) {
    const double f = 2600.0 * c.pitch;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        c.out[i] = std::sin(kTwoPi * f * t) * std::exp(-t / 0.006) +
                   0.4 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.003);
    }
}

void renderKnock(Canvas& c) {
    Phase body, ring;  // the wood's inharmonic partial needs its own phase, or it would jump every cycle
    Svf lp;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        // Starts 15% sharp and settles within a few hundredths of a second: at pitch 1 it falls
        // from 368 Hz to 320 Hz, which gives the hit its impact.
        const double f = 320.0 * c.pitch * (1.0 + 0.15 * std::exp(-t / 0.01));
        c.out[i] = std::sin(body.advance(f)) * std::exp(-t / 0.035) +
                   0.35 * std::sin(ring.advance(2.32 * f)) * std::exp(-t / 0.018) +
                   0.5 * lp.process(c.rng.noise(), 2000.0, 0.7).low * std::exp(-t / 0.004);
    }
}

void renderPop(Canvas& c) {
    Phase ph;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        c.out[i] = std::sin(ph.advance(glide(t, 1100.0 * c.pitch, 340.0 * c.pitch, 0.05))) *
                   attackDecay(t, 0.002, 0.03);
    }
    // Has to follow the loop above, which assigns its samples and would erase the burst.
    noiseBurst(c, 0.0, 0.003, 2500.0, 1.0, 0.3);
}

void renderThud(Canvas& c) {
    Phase ph;
    Svf lp;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        const double p = ph.advance(glide(t, 190.0 * c.pitch, 85.0 * c.pitch, 0.08));
        // The octave can reuse p because the accumulator wraps by whole turns, and doubling a
        // whole turn is still a whole number of turns. A ratio such as 2.5 would jump at each
        // wrap.
        c.out[i] = std::sin(p) * attackDecay(t, 0.002, 0.05) + 0.4 * std::sin(2.0 * p) * std::exp(-t / 0.02) +
                   0.5 * lp.process(c.rng.noise(), 900.0, 0.7).low * std::exp(-t / 0.012);
    }
}

void renderBounce(Canvas& c) {
    Phase ph;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        // Two factors shape the pitch: a drop from 35% sharp (702 Hz to 520 Hz at pitch 1) and a
        // 3% wobble 28 times a second, which makes it sound springy.
        const double f = 520.0 * c.pitch * (1.0 + 0.35 * std::exp(-t / 0.025)) *
                         (1.0 + 0.03 * std::sin(kTwoPi * 28.0 * t));
        c.out[i] = softTriangle(ph.advance(f), f) * attackDecay(t, 0.003, 0.06);
    }
}

void renderPlink(Canvas& c) {
    strike(c.out, 0.0, 1046.5 * c.pitch, 1.0,
           {{1.0, 1.0, 0.09}, {2.0, 0.35, 0.05}, {3.0, 0.12, 0.03}, {4.2, 0.05, 0.015}}, 0.0015);
}

void renderChime(Canvas& c) {
    // The 0.35 s partial is still at roughly 8% of its level when the 0.9 s buffer ends, so the
    // tail is cut there and relies on the fade in finish.
    const std::vector<Partial> bell{
        {1.0, 1.0, 0.35}, {2.0, 0.45, 0.22}, {2.76, 0.3, 0.15}, {5.4, 0.12, 0.07}};
    const double f = 880.0 * c.pitch;
    strike(c.out, 0.0, f, 1.0, bell);
    strike(c.out, 0.09, f * 1.5, 0.55, bell);  // a fifth above, a moment later
}

// High bell blips at seeded times and notes of a pentatonic scale.
void sparkles(Canvas& c, int count, double from, double to, double base, double gain) {
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int n = 0; n < count; ++n) {
        // The time and the note are drawn in separate statements, which fixes their order. Two
        // draws within one argument list could be evaluated in either order, and the result would
        // then depend on the compiler.
        const double at = c.rng.range(from, to);
        // The modulus must equal the number of entries in kScale.
        const int step = kScale[c.rng.next() % 8];
        // Later blips are quieter: the factor falls from 1.0 at `from` to 0.4 at `to`. The lower
        // bound on the divisor avoids dividing by zero when both times are equal.
        const double fade = 1.0 - 0.6 * (at - from) / std::max(1e-6, to - from);
        strike(c.out, at, base * semitoneRatio(step), gain * fade, {{1.0, 1.0, 0.035}, {2.0, 0.2, 0.015}},
               0.001);
    }
}

void renderSparkle(Canvas& c) {
    sparkles(c, 12, 0.0, 0.45, 2093.0 * c.pitch, 1.0);
    rush(
        c, 0.8, [](double) { return 6000.0; }, [](double t) { return 0.12 * hump(t, 0.5); });
}

void renderCoin(Canvas& c) {
    Phase a, b;
    const double f1 = 987.77 * c.pitch, f2 = 1318.51 * c.pitch;  // B5 then E6
    const double split = 0.075;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        if (t < split) {
            // Ramps the first tone up over 2 ms and down to zero at the split, where the second
            // tone starts from zero on its own phase, so the change of note doesn't click.
            const double edge = std::min({1.0, t / 0.002, (split - t) / 0.002});
            c.out[i] = edge * softSquare(a.advance(f1), f1, 4);
        } else {
            c.out[i] = attackDecay(t - split, 0.002, 0.12) * softSquare(b.advance(f2), f2, 4);
        }
    }
}

void renderReward(Canvas& c) {
    const double f = 1046.5 * c.pitch;
    const std::vector<Partial> shortNote{{1.0, 1.0, 0.12}, {2.0, 0.3, 0.06}, {3.0, 0.1, 0.03}};
    const std::vector<Partial> lastNote{{1.0, 1.0, 0.2}, {2.0, 0.3, 0.1}, {3.0, 0.1, 0.05}};
    // Steps of 0, 4 and 7 semitones make a rising major chord. The last note has longer time
    // constants, so it rings on after the others.
    strike(c.out, 0.0, f, 0.8, shortNote);
    strike(c.out, 0.07, f * semitoneRatio(4), 0.9, shortNote);
    strike(c.out, 0.14, f * semitoneRatio(7), 1.0, lastNote);
}

void renderJingle(Canvas& c) {
    const std::vector<Partial> bell{{1.0, 1.0, 0.18}, {2.0, 0.4, 0.1}, {3.0, 0.15, 0.05}};
    const std::vector<Partial> ring{{1.0, 1.0, 0.3}, {2.0, 0.4, 0.15}, {3.0, 0.15, 0.07}};
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int n = 0; n < 4; ++n) {
        strike(c.out, 0.09 * n, midiToHz(notes[n]) * c.pitch, 0.8 + 0.07 * n, n == 3 ? ring : bell);
    }
    sparkles(c, 4, 0.3, 0.55, 3136.0 * c.pitch, 0.25);
}

// A brassy note: a saw through a low-pass that opens with the attack, vibrato on long notes.
void brass(Canvas& c, double start, double length, double freq, double gain) {
    Phase ph;
    Svf lp;
    const double release = 0.08;
    const std::size_t first = samplesFor(start);
    // The release comes after `length`, so a note takes up length + 0.08 s of the buffer. Notes
    // may overlap, because each has its own phase and filter and is added to the mix.
    const std::size_t last = std::min(c.out.size(), first + samplesFor(length + release));
    for (std::size_t i = first; i < last; ++i) {
        const double t = seconds(static_cast<long>(i - first));
        // The sine starts from zero at 0.2 s, so the vibrato comes in without a pitch jump. The
        // fanfare's short notes last 0.12 + 0.08 = 0.2 s and end before it begins.
        const double vibrato = t > 0.2 ? 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * (t - 0.2)) : 1.0;
        const double f = freq * vibrato;
        double amp = std::min(1.0, t / 0.015);
        if (t > length) amp *= std::max(0.0, 1.0 - (t - length) / release);
        // The cutoff falls from 5.5 times the note's frequency to 1.5 times, so the attack is
        // bright at any pitch.
        const double bright = 1.5 + 4.0 * std::exp(-t / 0.12);
        c.out[i] += gain * amp * lp.process(softSaw(ph.advance(f), f, 10), f * bright, 0.9).low;
    }
}

void renderFanfare(Canvas& c) {
    const double p = c.pitch;
    brass(c, 0.0, 0.12, midiToHz(72) * p, 0.8);
    brass(c, 0.13, 0.12, midiToHz(76) * p, 0.8);
    brass(c, 0.26, 0.12, midiToHz(79) * p, 0.85);
    brass(c, 0.39, 0.9, midiToHz(84) * p, 1.0);
    for (int note : {72, 76, 79}) brass(c, 0.39, 0.9, midiToHz(note) * p, 0.3);
}

// A soft, rounded note that may bend by `bend` semitones over its length.
void softNote(Canvas& c, double start, double length, double freq, double gain, double bend) {
    Phase ph;
    Svf lp;
    const double release = 0.06;
    const std::size_t first = samplesFor(start);
    const std::size_t last = std::min(c.out.size(), first + samplesFor(length + release));
    for (std::size_t i = first; i < last; ++i) {
        const double t = seconds(static_cast<long>(i - first));
        // The bend is complete at t = length and holds through the release. With bend = -1 the
        // note ends one semitone below where it began.
        const double f = freq * semitoneRatio(bend * std::min(1.0, t / length)) *
                         (1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t));
        double amp = std::min(1.0, t / 0.02);
        if (t > length) amp *= std::max(0.0, 1.0 - (t - length) / release);
        const double p = ph.advance(f);
        c.out[i] += gain * amp * lp.process(softTriangle(p, f) + 0.3 * std::sin(2.0 * p), 2000.0, 0.7).low;
    }
}

void renderFail(Canvas& c) {
    const double p = c.pitch;
    softNote(c, 0.0, 0.2, midiToHz(67) * p, 1.0, 0.0);
    softNote(c, 0.22, 0.2, midiToHz(66) * p, 1.0, 0.0);
    softNote(c, 0.44, 0.46, midiToHz(64) * p, 1.0, -1.0);
}

void renderAlert(Canvas& c) {
    const std::vector<Partial> tone{{1.0, 1.0, 0.12}, {2.0, 0.3, 0.06}, {3.0, 0.12, 0.04}};
    strike(c.out, 0.0, midiToHz(81) * c.pitch, 1.0, tone);
    strike(c.out, 0.2, midiToHz(76) * c.pitch, 1.0, tone);
}

void renderOpen(Canvas& c) {
    const double p = c.pitch;
    rush(
        c, 1.2, [p](double t) { return glide(t, 500.0 * p, 3000.0 * p, 0.25); },
        [](double t) { return 0.5 * hump(t, 0.3); });
    strike(c.out, 0.12, midiToHz(84) * p, 0.5, kBellShort);
    strike(c.out, 0.19, midiToHz(91) * p, 0.6, {{1.0, 1.0, 0.1}, {2.0, 0.3, 0.05}});
}

void renderClose(Canvas& c) {
    const double p = c.pitch;
    rush(
        c, 1.2, [p](double t) { return glide(t, 3000.0 * p, 450.0 * p, 0.25); },
        [](double t) { return 0.5 * hump(t, 0.28); });
    strike(c.out, 0.08, midiToHz(79) * p, 0.45, kBellShort);
    strike(c.out, 0.15, midiToHz(72) * p, 0.5, kBellShort);
}

void renderWhoosh(Canvas& c) {
    const double p = c.pitch;
    auto centre = [p](double t) {
        // Both glides meet at 2200 Hz, so the centre doesn't jump at 0.15 s. The loudness peaks at
        // 0.18 s, just after the highest point.
        return t < 0.15 ? glide(t, 400.0 * p, 2200.0 * p, 0.15) : glide(t - 0.15, 2200.0 * p, 700.0 * p, 0.2);
    };
    rush(c, 1.5, centre, [](double t) { return hump(t, 0.36); });
    rush(
        c, 0.6, [](double) { return 350.0; }, [](double t) { return 0.3 * hump(t, 0.3); });
}

void renderSwish(Canvas& c) {
    const double p = c.pitch;
    rush(
        c, 2.0, [p](double t) { return glide(t, 900.0 * p, 4200.0 * p, 0.16); },
        [](double t) { return hump(t, 0.19); });
}

void renderSpin(Canvas& c) {
    double at = 0.0, gap = 0.045, gain = 1.0;
    // Each gap is 9% longer than the last, so clicks fall at 0, 0.045, about 0.094 s and so on.
    // The 14th, at about 1.03 s, is the last, as the next would land near 1.17 s. Changing the
    // growth or the first gap changes the number of clicks.
    while (at < 1.15) {
        strike(c.out, at, 1500.0 * c.pitch, gain, {{1.0, 1.0, 0.006}, {2.4, 0.5, 0.004}}, 0.0005);
        noiseBurst(c, at, 0.002, 4000.0, 1.0, 0.4 * gain);
        at += gap;
        gap *= 1.09;  // the wheel slows down
        gain *= 0.985;
    }
    rush(
        c, 0.7, [](double) { return 900.0; }, [](double t) { return 0.1 * std::exp(-t / 0.5); });
}

void renderRattle(Canvas& c) {
    double at = 0.0, gain = 1.0;
    while (at < 0.45) {
        const double f = c.rng.range(700.0, 1100.0) * c.pitch;
        strike(c.out, at, f, gain, {{1.0, 1.0, 0.012}, {2.7, 0.5, 0.006}, {5.1, 0.3, 0.003}}, 0.0005);
        noiseBurst(c, at, 0.006, c.rng.range(1500.0, 3200.0), 1.2, 0.8 * gain);
        at += c.rng.range(0.03, 0.09);
        // Loses 0.09 per hit down to a floor of 0.4, which the eighth hit reaches if there are
        // that many. The random gaps are below 0.09 s, so there are at least six.
        gain = std::max(0.4, gain - 0.09);
    }
}

void renderBlast(Canvas& c) {
    Svf lp;
    Phase ph;
    const double p = c.pitch;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        const double rumble = lp.process(c.rng.noise(), glide(t, 3500.0 * p, 180.0 * p, 0.5), 0.8).low;
        const double boom = std::sin(ph.advance(glide(t, 95.0 * p, 42.0 * p, 0.35)));
        const double x = rumble * attackDecay(t, 0.003, 0.18) + 0.9 * boom * attackDecay(t, 0.004, 0.25);
        // Dividing by tanh(1.5) maps an input of 1 to exactly 1, while 2 comes out as only about
        // 1.1. The curve depends on level, so unlike in the other recipes, scaling x here changes
        // the timbre and not just the loudness.
        c.out[i] = std::tanh(1.5 * x) / std::tanh(1.5);  // gentle saturation for weight
    }
}

void renderSweep(Canvas& c) {
    Phase ph;
    Svf band;
    const double p = c.pitch;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        const double f = glide(t, 280.0 * p, 1900.0 * p, 0.35);
        const double x = ph.advance(f);
        const double tone = std::sin(x) + 0.35 * std::sin(2.0 * x) + 0.15 * std::sin(3.0 * x);
        c.out[i] = tone * attackDecay(t, 0.01, 0.15) +
                   0.6 * hump(t, 0.45) * band.process(c.rng.noise(), 2.0 * f, 3.0).band;
    }
}

void renderZap(Canvas& c) {
    Phase ph;
    double target = 600.0, f = 600.0, flicker = 1.0;
    const std::size_t stepLength = samplesFor(0.018);
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        // True at i = 0 as well, so the starting values of target and flicker are replaced before
        // use. A step is 794 samples, about 18 ms.
        if (i % stepLength == 0) {
            target = c.rng.range(300.0, 900.0) * c.pitch;
            flicker = c.rng.range(0.6, 1.0);
        }
        // Closes 1% of the distance per sample, a time constant of about 100 samples or 2.3 ms, so
        // f nearly reaches each target before the next one is drawn.
        f += (target - f) * 0.01;  // smooth the jumps so they buzz rather than click
        c.out[i] = 0.5 * flicker * softSquare(ph.advance(f), f, 5) * attackDecay(t, 0.005, 0.2);
    }
    for (double at = c.rng.range(0.0, 0.03); at < 0.5; at += c.rng.range(0.015, 0.06)) {
        noiseBurst(c, at, 0.002, 5000.0, 0.8, 1.2 * std::exp(-at / 0.25));
    }
}

void renderShatter(Canvas& c) {
    for (int n = 0; n < 16; ++n) {
        const double at = c.rng.range(0.0, 0.12);
        const double f = c.rng.range(3000.0, 7000.0) * c.pitch;
        const double gain = c.rng.range(0.3, 1.0);
        const double tau = c.rng.range(0.02, 0.06);
        strike(c.out, at, f, gain, {{1.0, 1.0, tau}, {1.53, 0.5, 0.02}}, 0.0005);
    }
    Svf hp;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        c.out[i] += 0.6 * attackDecay(t, 0.001, 0.05) * hp.process(c.rng.noise(), 3500.0, 0.7).high;
    }
}

void renderMagic(Canvas& c) {
    Phase a, b, d;
    const double p = c.pitch;
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        const double f = glide(t, 520.0 * p, 1560.0 * p, 0.6);
        // The second voice is 0.6% sharp and beats against the first, about 3 times a second at
        // 520 Hz and 9 at 1560 Hz. Its ratio isn't a whole number, so it needs its own phase.
        const double tone = std::sin(a.advance(f)) + 0.6 * std::sin(b.advance(f * 1.006)) +
                            0.3 * std::sin(d.advance(2.0 * f));
        const double amp = std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.06) / 0.35);
        c.out[i] = 0.5 * tone * amp * (0.75 + 0.25 * std::sin(kTwoPi * 11.0 * t));
    }
    sparkles(c, 7, 0.1, 0.7, 2093.0 * p, 0.5);
}

void renderFlyby(Canvas& c) {
    Phase ph;
    Svf lp, noiseLp;
    // Read from the recipe table, so the swell reaches zero just as the buffer ends. The 0.75 in
    // the pitch curve is half of the present 1.5 s and has to be changed by hand if that duration
    // changes.
    const double length = effectDuration(SoundKind::Flyby);
    for (std::size_t i = 0; i < c.out.size(); ++i) {
        const double t = c.t(i);
        const double f =
            150.0 * c.pitch * (1.0 + 0.1 * std::tanh((0.75 - t) * 4.0));  // passing by: pitch falls
        const double swell = hump(t, length);
        const double hum = lp.process(softSaw(ph.advance(f), f, 12), 900.0 + 1500.0 * swell, 0.8).low;
        const double air = noiseLp.process(c.rng.noise(), 1200.0, 0.7).low;
        c.out[i] = swell * (hum + 0.3 * air) * (1.0 + 0.25 * std::sin(kTwoPi * 22.0 * t));
    }
}

struct Recipe {
    SoundKind kind;
    double duration;  // seconds
    double level;     // peak after normalising
    void (*render)(Canvas&);
};

// Rows are found by kind, so their order is free. Music has no row, which is why it yields no
// samples and a duration of 0. Anything a recipe would draw past its duration is dropped.
constexpr Recipe kRecipes[] = {
    {SoundKind::Click, 0.06, 0.5, renderClick},     {SoundKind::Tick, 0.05, 0.42, renderTick},
    {SoundKind::Knock, 0.14, 0.7, renderKnock},     {SoundKind::Pop, 0.12, 0.7, renderPop},
    {SoundKind::Thud, 0.2, 0.75, renderThud},       {SoundKind::Bounce, 0.22, 0.6, renderBounce},
    {SoundKind::Plink, 0.32, 0.6, renderPlink},     {SoundKind::Chime, 0.9, 0.6, renderChime},
    {SoundKind::Sparkle, 0.7, 0.5, renderSparkle},  {SoundKind::Coin, 0.4, 0.42, renderCoin},
    {SoundKind::Reward, 0.55, 0.6, renderReward},   {SoundKind::Jingle, 0.85, 0.6, renderJingle},
    {SoundKind::Fanfare, 1.4, 0.7, renderFanfare},  {SoundKind::Fail, 1.0, 0.6, renderFail},
    {SoundKind::Alert, 0.6, 0.5, renderAlert},      {SoundKind::Open, 0.42, 0.55, renderOpen},
    {SoundKind::Close, 0.32, 0.5, renderClose},     {SoundKind::Whoosh, 0.38, 0.6, renderWhoosh},
    {SoundKind::Swish, 0.2, 0.55, renderSwish},     {SoundKind::Spin, 1.3, 0.55, renderSpin},
    {SoundKind::Rattle, 0.55, 0.6, renderRattle},   {SoundKind::Blast, 0.8, 0.8, renderBlast},
    {SoundKind::Sweep, 0.5, 0.5, renderSweep},      {SoundKind::Zap, 0.6, 0.55, renderZap},
    {SoundKind::Shatter, 0.45, 0.6, renderShatter}, {SoundKind::Magic, 0.95, 0.55, renderMagic},
    {SoundKind::Flyby, 1.5, 0.55, renderFlyby},
};

const Recipe* findRecipe(SoundKind kind) {
    for (const Recipe& r : kRecipes) {
        if (r.kind == kind) return &r;
    }
    return nullptr;
}

// Short fades at both ends (no click at the start or when the sound is cut), then the kind's peak level.
std::vector<float> finish(Buffer& s, double level) {
    // The fades are 44 and 529 samples long, or the whole buffer if it is shorter. For an empty
    // buffer both are 0, so neither loop runs and nothing is divided by zero.
    const std::size_t in = std::min(s.size(), samplesFor(0.001));
    const std::size_t out = std::min(s.size(), samplesFor(0.012));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / out;
    // Measured after the fades, so a peak that they reduce can't leave the result below `level`.
    // With a level of 0.5 and a peak of 1.25 the gain is 0.4. Gains inside a recipe therefore set
    // only the balance between its layers. Silence gets gain 0 instead of a division by zero.
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0.0 ? level / peak : 0.0;
    std::vector<float> result(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) result[i] = static_cast<float>(s[i] * gain);
    return result;
}

}  // namespace

double effectDuration(SoundKind kind) {
    const Recipe* r = findRecipe(kind);
    return r ? r->duration : 0.0;
}

std::vector<float> synthesizeEffect(const SoundEntry& entry) {
    const Recipe* recipe = findRecipe(entry.kind);
    if (!recipe) return {};
    // A shift of 12 semitones gives a pitch ratio of 2 and leaves the length unchanged. Since the
    // seed comes from the name, renaming an entry changes its noise, and two entries of the same
    // kind can sound slightly different.
    Canvas canvas{Buffer(samplesFor(recipe->duration), 0.0), semitoneRatio(entry.semitones),
                  Rng(hashName(entry.name))};
    recipe->render(canvas);
    return finish(canvas.out, recipe->level);
}

}  // namespace soundgen

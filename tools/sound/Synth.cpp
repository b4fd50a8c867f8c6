/*
 * Turns frequencies, envelopes and seeds into finished Signals. Tonal voices all go through
 * additive, which sums decaying sine partials, applies one envelope to the sum and fades the tail;
 * marimba, bell, pad and thump differ in the partials and timing they pass. Noise voices instead
 * push a seeded generator through a band-pass sample by sample and shape the result. Generator and
 * filter carry state between calls, so samples must be produced in order, and each voice creates
 * its own pair to stay repeatable.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Cardora::Tools {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Clamping t holds the curve at 0 before the ramp and at 1 after it, so callers need not check
// whether the ramp is over; t = 0.5 gives 0.5.
double raisedCosine(double t) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

// With hold at 0 the release is skipped and the level stays at 1 after the attack, leaving the
// decay to the partials. With attack 1, hold 2 and release 1, the fall starts at 3 s, is at half
// level at 3.5 s and reaches 0 at 4 s.
double envelopeAt(const Envelope& e, double t) {
    double level = e.attack > 0.0 ? raisedCosine(t / e.attack) : 1.0;
    if (e.hold > 0.0) {
        const double releaseStart = e.attack + e.hold;
        if (t > releaseStart) {
            level *= e.release > 0.0 ? 1.0 - raisedCosine((t - releaseStart) / e.release) : 0.0;
        }
    }
    return level;
}

} // namespace

// Twelve semitones double the frequency: note 81 gives 440 * 2 = 880 Hz.
double noteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Signal additive(double frequency, double length, const std::vector<Partial>& partials,
                const Envelope& envelope, double vibratoHz, double vibratoDepth) {
    Signal out(length);
    const double nyquist = kSampleRate / 2.0;
    for (const Partial& p : partials) {
        const double f = frequency * p.ratio;
        // The limit is 22050 * 0.9 = 19845 Hz, so a partial with ratio 9.2 is dropped once the
        // fundamental reaches about 2157 Hz.
        if (f >= nyquist * 0.9) {
            continue; // would fold back as an unpleasant alias
        }
        // Decay by a constant factor per sample; without vibrato the sine is a rotating
        // phasor, which is much cheaper than calling sin for every sample of a long loop.
        const double step = p.decay > 0.0 ? std::exp(-1.0 / (p.decay * kSampleRate)) : 1.0;
        double level = p.amplitude;
        if (vibratoDepth > 0.0) {
            double phase = 0.0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                const double wobble = 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
                out[i] += static_cast<float>(level * std::sin(phase));
                level *= step;
                // The phase is accumulated from the current frequency, so the wave stays
                // continuous while the pitch wobbles; fmod keeps it small, and so precise, over
                // long sounds.
                phase = std::fmod(phase + kTwoPi * f * wobble / kSampleRate, kTwoPi);
            }
            continue;
        }
        const double turnCos = std::cos(kTwoPi * f / kSampleRate);
        const double turnSin = std::sin(kTwoPi * f / kSampleRate);
        double c = 1.0;
        double sn = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(level * sn);
            level *= step;
            // The new cosine waits in nc because the sine update on the next line still needs the
            // old c.
            const double nc = c * turnCos - sn * turnSin;
            sn = sn * turnCos + c * turnSin;
            c = nc;
            // Rounding slowly changes the phasor's length, and with it the volume; every 4096
            // samples it is scaled back to 1.
            if ((i & 4095u) == 4095u) {
                const double norm = 1.0 / std::sqrt(c * c + sn * sn);
                c *= norm;
                sn *= norm;
            }
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] =
            static_cast<float>(out[i] * envelopeAt(envelope, static_cast<double>(i) / kSampleRate));
    }
    // Partials may still be sounding at the end, so a last fade avoids a click. A quarter of the
    // length caps it: a 0.04 s sound fades over 0.01 s, not 0.02.
    out.fadeOut(std::min(0.02, length / 4.0));
    return out;
}

Signal marimba(double frequency, double length) {
    return additive(frequency, length,
                    {{1.0, 1.0, 0.32}, {3.93, 0.22, 0.06}, {2.0, 0.08, 0.12}, {9.2, 0.05, 0.015}},
                    {0.003, 0.0, 0.0});
}

Signal bell(double frequency, double length) {
    return additive(frequency, length,
                    {{1.0, 1.0, 0.9},
                     {2.0, 0.45, 0.5},
                     {2.76, 0.25, 0.35},
                     {4.07, 0.12, 0.2},
                     {5.4, 0.06, 0.12}},
                    {0.002, 0.0, 0.0});
}

Signal pad(double frequency, double length, double attack, double release) {
    // The hold fills what attack and release leave: 4 s with attack 1 and release 1.5 holds for
    // 1.5 s.
    const Envelope envelope{attack, std::max(0.0, length - attack - release), release};
    Signal out(length);
    // Two copies a few cents apart beat slowly against each other: the warmth of a pad.
    for (const double detune : {0.9985, 1.0015}) {
        // Each copy is mixed at half gain so the pair peaks no higher than one voice. At 440 Hz
        // they sound at 439.34 and 440.66 Hz, beating about 1.3 times a second.
        out.mix(additive(frequency * detune, length,
                         {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.09, 0.0}, {4.0, 0.035, 0.0}},
                         envelope, 0.0, 0.0),
                0.0, 0.5);
    }
    return out;
}

// A zero state would stay zero for ever; the constructor replaces a zero seed, and these steps
// never turn a nonzero state into zero.
double Noise::next() {
    // xorshift32: tiny, fast and identical on every machine.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483648.0 - 1.0;
}

// Capping the centre at 44100 / 6 = 7350 Hz keeps f at or below 2 * sin(pi / 6) = 1, since larger
// values push this filter towards instability. The order matters: high uses the previous low and
// band, then low uses the new band.
double BandPass::process(double input, double centreHz) {
    const double f =
        2.0 * std::sin(std::numbers::pi * std::min(centreHz, kSampleRate / 6.0) / kSampleRate);
    const double high = input - _low - _damping * _band;
    _band += f * high;
    _low += f * _band;
    return _band;
}

OnePole::OnePole(double cutoffHz)
    : _coefficient(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate)) {}

double OnePole::lowPass(double input) {
    // Each call closes a fixed fraction of the gap to the input, so one instance should serve a
    // single stream, through either lowPass or highPass.
    _state += _coefficient * (input - _state);
    return _state;
}

Signal sweptNoise(double length, double fromHz, double toHz, double q, double peakAt,
                  std::uint32_t seed) {
    Signal out(length);
    Noise noise(seed);
    BandPass filter(q);
    const double n = static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // x stays below 1, so a peakAt of 0 never takes the first branch below and a peakAt of 1
        // never takes the second; neither divides by zero.
        const double x = static_cast<double>(i) / n;
        // Equal steps in x are equal musical intervals: from 500 to 2000 Hz the midpoint is 1000
        // Hz. Both ends must be above zero.
        const double centre = fromHz * std::pow(toHz / fromHz, x);
        // A hump rising to 1 at peakAt and falling back to 0 at both ends.
        const double hump = x < peakAt ? raisedCosine(x / peakAt)
                                       : 1.0 - raisedCosine((x - peakAt) / (1.0 - peakAt));
        out[i] = static_cast<float>(filter.process(noise.next(), centre) * hump);
    }
    return out;
}

Signal tick(double centreHz, double decay, std::uint32_t seed) {
    // After eight decay times the level is e^-8, about 0.0003, so the end needs no fade.
    Signal out(decay * 8.0);
    Noise noise(seed);
    BandPass filter(1.4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = raisedCosine(t / 0.0006);
        out[i] = static_cast<float>(filter.process(noise.next(), centreHz) * attack *
                                    std::exp(-t / decay));
    }
    return out;
}

Signal thump(double frequency, double decay) {
    return additive(frequency, decay * 7.0, {{1.0, 1.0, decay}, {2.1, 0.3, decay * 0.4}},
                    {0.0015, 0.0, 0.0});
}

} // namespace Cardora::Tools

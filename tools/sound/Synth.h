#pragma once

// The instruments: additive voices built from a few decaying partials, filtered noise, and
// the note arithmetic the recipes use. Everything is deterministic: the noise comes from a
// fixed-seed generator, never from the clock.

#include "tools/sound/Signal.h"

#include <cstdint>
#include <vector>

namespace Cardora::Tools {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midiNote);

struct Partial {
    double ratio;     // frequency as a multiple of the fundamental
    double amplitude; // relative level
    double decay;     // seconds for the partial to fall to 1/e; 0: no decay
};

struct Envelope {
    double attack = 0.004; // seconds of raised-cosine rise
    double hold = 0.0;     // seconds after the attack before the release starts (0: never)
    double release = 0.05; // seconds of raised-cosine fall once the hold is over
};

// A voice made of partials; `length` is the whole sound including its decay.
Signal additive(double frequency, double length, const std::vector<Partial>& partials,
                const Envelope& envelope, double vibratoHz = 0.0, double vibratoDepth = 0.0);

// Struck bar (marimba-like): a round fundamental and quickly fading upper partials.
Signal marimba(double frequency, double length);
// A small bell: inharmonic partials with long decay.
Signal bell(double frequency, double length);
// A soft sustained pad note: slow attack, gentle harmonics, two detuned copies.
Signal pad(double frequency, double length, double attack, double release);

// A repeatable white-noise source in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 1u : seed) {}
    double next();

private:
    std::uint32_t _state;
};

// A resonant band-pass (state-variable filter) whose centre may move from sample to sample.
class BandPass {
public:
    explicit BandPass(double q) : _damping(1.0 / q) {}
    double process(double input, double centreHz);

private:
    double _damping;
    double _low = 0.0;
    double _band = 0.0;
};

// One-pole low-pass and high-pass filters.
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    double lowPass(double input);
    double highPass(double input) { return input - lowPass(input); }

private:
    double _coefficient;
    double _state = 0.0;
};

// Noise shaped by a band-pass sweeping from `fromHz` to `toHz` (exponentially) and by a
// smooth hump that peaks at `peakAt` (0..1 of the length).
Signal sweptNoise(double length, double fromHz, double toHz, double q, double peakAt,
                  std::uint32_t seed);
// A short percussive noise burst: the click of card on card.
Signal tick(double centreHz, double decay, std::uint32_t seed);
// A soft low thump: a card landing on the cloth.
Signal thump(double frequency, double decay);

} // namespace Cardora::Tools

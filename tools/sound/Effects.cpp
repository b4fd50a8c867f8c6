#include "tools/sound/SoundCatalogue.h"
#include "tools/sound/Synth.h"

#include <cmath>

namespace Cardora::Tools {

Signal buttonClick() {
    Signal out(0.07);
    out.mix(additive(2100.0, 0.07, {{1.0, 0.6, 0.004}, {0.62, 0.4, 0.009}}, {0.0008, 0.0, 0.0}),
            0.0);
    out.mix(tick(4200.0, 0.0015, 7), 0.0, 0.5);
    out.normalise(-12.0);
    out.fadeOut(0.01);
    return out;
}

Signal errorBuzz() {
    // Two low, round notes a semitone apart, falling: soft odd harmonics, no hard edges.
    Signal out(0.46);
    const std::vector<Partial> tone = {
        {1.0, 1.0, 0.0}, {2.0, 0.35, 0.0}, {3.0, 0.3, 0.0}, {5.0, 0.1, 0.0}, {7.0, 0.04, 0.0}};
    out.mix(additive(noteFrequency(52), 0.19, tone, {0.012, 0.12, 0.05}, 7.0, 0.004), 0.0);
    out.mix(additive(noteFrequency(51), 0.22, tone, {0.012, 0.15, 0.06}, 7.0, 0.004), 0.21);
    OnePole soften(1400.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(soften.lowPass(out[i]));
    }
    out.normalise(-9.0);
    out.fadeOut(0.02);
    return out;
}

Signal cardMove() {
    // The swish of a card sliding over cloth, then a soft tap as it lands.
    Signal out(0.24);
    out.mix(sweptNoise(0.17, 900.0, 3200.0, 0.9, 0.45, 11), 0.0);
    out.mix(thump(190.0, 0.025), 0.15, 0.5);
    out.mix(tick(2600.0, 0.002, 12), 0.15, 0.6);
    out.normalise(-10.0);
    out.fadeIn(0.003);
    out.fadeOut(0.02);
    return out;
}

Signal cardFlip() {
    // A quick snap with a second, smaller contact as the card lies down.
    Signal out(0.13);
    out.mix(tick(3400.0, 0.005, 21), 0.0);
    out.mix(tick(2200.0, 0.004, 22), 0.014, 0.45);
    out.mix(thump(320.0, 0.014), 0.004, 0.35);
    out.mix(sweptNoise(0.05, 1500.0, 4500.0, 0.8, 0.3, 23), 0.0, 0.25);
    out.normalise(-9.0);
    out.fadeOut(0.02);
    return out;
}

Signal cardRiffle() {
    // The waste turned back into the stock: a fast burst of ticks that speeds up and thins out.
    Signal out(0.6);
    Noise jitter(31);
    constexpr int ticks = 18;
    for (int i = 0; i < ticks; ++i) {
        const double x = static_cast<double>(i) / (ticks - 1);
        const double at = 0.02 + 0.42 * std::pow(x, 0.8) + 0.003 * jitter.next();
        const double level =
            (0.55 + 0.45 * std::sin(3.14159 * (0.15 + 0.7 * x))) * (0.8 + 0.2 * jitter.next());
        const double centre = 2600.0 + 900.0 * jitter.next();
        out.mix(tick(centre, 0.0025, static_cast<std::uint32_t>(100 + i)), at, level);
    }
    out.mix(thump(150.0, 0.03), 0.48, 0.5);
    out.normalise(-10.0);
    out.fadeOut(0.03);
    return out;
}

std::vector<int> moveToAceNotes() {
    // One octave of C major from C5: each card sent home in a row rings one step higher.
    return {72, 74, 76, 77, 79, 81, 83, 84};
}

Signal moveToAce(int step) {
    const int note = moveToAceNotes()[static_cast<std::size_t>(step)];
    Signal out(0.4);
    out.mix(marimba(noteFrequency(note), 0.4), 0.0);
    out.mix(bell(noteFrequency(note + 12), 0.4), 0.0, 0.08);
    out.normalise(-8.0);
    out.fadeOut(0.04);
    return out;
}

Signal hintChime() {
    // Three quick high bells, a rising sparkle.
    Signal out(0.75);
    const int notes[] = {88, 91, 95, 100};
    for (int i = 0; i < 4; ++i) {
        out.mix(bell(noteFrequency(notes[i]), 0.6), 0.06 * i, i == 3 ? 0.35 : 0.6);
    }
    out.normalise(-12.0);
    out.fadeOut(0.08);
    return out;
}

Signal windowWhoosh(bool opening) {
    const double from = opening ? 450.0 : 2600.0;
    const double to = opening ? 2600.0 : 450.0;
    Signal out(0.34);
    out.mix(sweptNoise(0.34, from, to, 1.2, opening ? 0.7 : 0.3, opening ? 41 : 42), 0.0);
    // A faint gliding tone gives the air some body.
    Signal glide(0.34);
    double phase = 0.0;
    for (std::size_t i = 0; i < glide.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(glide.size());
        const double f = (opening ? 320.0 : 640.0) * std::pow(opening ? 2.0 : 0.5, x);
        phase += 2.0 * 3.141592653589793 * f / kSampleRate;
        glide[i] = static_cast<float>(std::sin(phase) * std::sin(3.141592653589793 * x));
    }
    out.mix(glide, 0.0, 0.08);
    out.normalise(-14.0);
    out.fadeIn(0.005);
    out.fadeOut(0.03);
    return out;
}

} // namespace Cardora::Tools

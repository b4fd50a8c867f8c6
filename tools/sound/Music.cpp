#include "tools/sound/SoundCatalogue.h"
#include "tools/sound/Synth.h"

#include <cmath>
#include <cstdint>

namespace Cardora::Tools {

Signal winFanfare() {
    Signal out(2.7);
    // A bright arpeggio climbing two octaves of C major…
    const int arpeggio[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        out.mix(bell(noteFrequency(arpeggio[i]), 1.4), 0.1 * i, 0.55);
        out.mix(marimba(noteFrequency(arpeggio[i] - 12), 0.5), 0.1 * i, 0.5);
    }
    // …landing on a full chord held by a warm, brassy pad…
    for (const int note : {60, 64, 67, 72, 76}) {
        out.mix(additive(noteFrequency(note), 1.9,
                         {{1.0, 1.0, 0.0},
                          {2.0, 0.5, 0.0},
                          {3.0, 0.3, 0.0},
                          {4.0, 0.15, 0.0},
                          {5.0, 0.08, 0.0}},
                         {0.05, 1.2, 0.6}, 5.0, 0.003),
                0.62, 0.22);
    }
    out.mix(bell(noteFrequency(96), 1.6), 0.62, 0.5);
    // …with a sprinkle of high sparkles on top.
    const int sparkle[] = {96, 100, 103, 108, 103, 100};
    for (int i = 0; i < 6; ++i) {
        out.mix(bell(noteFrequency(sparkle[i]), 0.5), 0.8 + 0.12 * i, 0.16);
    }
    out.normalise(-5.0);
    out.fadeOut(0.25);
    return out;
}

Signal logoJingle() {
    Signal out(2.6);
    const int lead[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        out.mix(marimba(noteFrequency(lead[i]), 0.8), 0.14 * i, 0.7);
        out.mix(bell(noteFrequency(lead[i] + 12), 0.8), 0.14 * i, 0.18);
    }
    for (const int note : {60, 64, 67, 72}) {
        out.mix(pad(noteFrequency(note), 1.9, 0.08, 1.0), 0.6, 0.25);
        out.mix(marimba(noteFrequency(note + 12), 1.2), 0.6, 0.35);
    }
    out.mix(bell(noteFrequency(96), 1.5), 0.95, 0.3);
    out.mix(bell(noteFrequency(91), 1.2), 1.1, 0.18);
    out.normalise(-5.0);
    out.fadeOut(0.3);
    return out;
}

namespace {

constexpr double kBeat = 0.625; // 96 beats a minute
constexpr int kBars = 16;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
    int bass;
    int notes[3];
};

struct MelodyNote {
    int bar;
    double beat;
    int note;
    double beats;
};

// Applies a feedback echo to a looping signal: the input is run through twice so the echoes
// of the end arrive at the start, and the loop point stays continuous.
void loopEcho(Signal& signal, double delaySeconds, double feedback) {
    const std::size_t n = signal.size();
    const auto delay = static_cast<std::size_t>(delaySeconds * kSampleRate);
    std::vector<float> wet(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - delay % n) % n;
            wet[i] = static_cast<float>(feedback * (signal[from] + wet[from]));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        signal[i] += wet[i];
    }
}

} // namespace

Signal musicLoop() {
    // Sixteen bars in C major, a calm progression that ends on the dominant so it leads back
    // into the first bar.
    const Chord chords[kBars] = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
        {48, {60, 64, 67}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}},
        {38, {57, 62, 65}}, {43, {55, 59, 62}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    };
    const MelodyNote melody[] = {
        {0, 0, 76, 1.5},    {0, 1.5, 74, 0.5}, {0, 2, 72, 2},   {1, 0, 72, 1},
        {1, 1, 76, 1},      {1, 2, 81, 2},     {2, 0, 81, 1.5}, {2, 1.5, 79, 0.5},
        {2, 2, 77, 1},      {2, 3, 81, 1},     {3, 0, 79, 3},   {3, 3, 74, 1},
        {4, 0, 76, 1},      {4, 1, 79, 1},     {4, 2, 84, 1.5}, {4, 3.5, 83, 0.5},
        {5, 0, 83, 2},      {5, 2, 79, 2},     {6, 0, 81, 1},   {6, 1, 84, 1},
        {6, 2, 81, 1},      {6, 3, 77, 1},     {7, 0, 79, 2},   {7, 2, 74, 2},
        {8, 0, 76, 1.5},    {8, 1.5, 81, 0.5}, {8, 2, 84, 2},   {9, 0, 83, 1.5},
        {9, 1.5, 79, 0.5},  {9, 2, 76, 2},     {10, 0, 77, 1},  {10, 1, 81, 1},
        {10, 2, 84, 1},     {10, 3, 81, 1},    {11, 0, 79, 3},  {11, 3, 76, 1},
        {12, 0, 74, 1},     {12, 1, 77, 1},    {12, 2, 81, 2},  {13, 0, 83, 1.5},
        {13, 1.5, 81, 0.5}, {13, 2, 79, 2},    {14, 0, 76, 1},  {14, 1, 79, 1},
        {14, 2, 84, 2},     {15, 0, 74, 2},    {15, 2, 71, 2},
    };

    Signal out(kBars * kBar);
    Signal pads(kBars * kBar);
    Signal lead(kBars * kBar);
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBar;
        // Pads swell in over the bar and ring on into the next one.
        for (const int note : chords[bar].notes) {
            pads.mixWrapped(pad(noteFrequency(note), kBar + 1.6, 0.9, 1.8), at - 0.2, 0.16);
        }
        // A round bass on the first and third beat.
        for (const double beat : {0.0, 2.0}) {
            out.mixWrapped(additive(noteFrequency(chords[bar].bass), 2.0 * kBeat + 0.4,
                                    {{1.0, 1.0, 1.1}, {2.0, 0.25, 0.5}, {3.0, 0.06, 0.3}},
                                    {0.02, 2.0 * kBeat, 0.35}),
                           at + beat * kBeat, beat == 0.0 ? 0.32 : 0.22);
        }
        // A soft broken chord in eighths on the off-beats keeps it moving.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            const int note = chords[bar].notes[(eighth / 2) % 3] + 12;
            out.mixWrapped(marimba(noteFrequency(note), 0.5), at + eighth * kBeat / 2.0, 0.05);
        }
    }
    for (const MelodyNote& m : melody) {
        const double length = m.beats * kBeat;
        Signal note =
            additive(noteFrequency(m.note), length + 0.9,
                     {{1.0, 1.0, 1.2}, {2.0, 0.3, 0.35}, {3.0, 0.1, 0.2}, {4.0, 0.05, 0.1}},
                     {0.01, length, 0.7});
        note.mix(bell(noteFrequency(m.note), length + 0.9), 0.0, 0.12);
        lead.mixWrapped(note, m.bar * kBar + m.beat * kBeat, 0.2);
    }
    loopEcho(lead, 3.0 * kBeat / 2.0, 0.28);
    out.mix(pads, 0.0);
    out.mix(lead, 0.0);
    // No fades here: the file is a loop and its end must run straight into its start.
    out.normalise(-9.0);
    return out;
}

} // namespace Cardora::Tools

#pragma once

// A mono sound being built: floating-point samples at the game's sample rate, with the few
// operations the recipes need to lay sounds over each other and bring them to a level.

#include <cstddef>
#include <vector>

namespace Cardora::Tools {

inline constexpr int kSampleRate = 44100;

class Signal {
public:
    explicit Signal(double seconds);

    std::size_t size() const { return _samples.size(); }
    double seconds() const { return static_cast<double>(size()) / kSampleRate; }
    float& operator[](std::size_t i) { return _samples[i]; }
    float operator[](std::size_t i) const { return _samples[i]; }
    const std::vector<float>& samples() const { return _samples; }

    // Adds `other` scaled by `gain` starting at `atSeconds`; what falls past the end is dropped.
    void mix(const Signal& other, double atSeconds, double gain = 1.0);
    // As mix, but what falls past the end comes round to the start, so a loop stays seamless.
    void mixWrapped(const Signal& other, double atSeconds, double gain = 1.0);

    double peak() const;
    // Scales the whole sound so its loudest sample sits at `peakDb` dBFS (for example -6).
    void normalise(double peakDb);
    // Raised-cosine fades at the ends, so the sound starts and stops without a click.
    void fadeIn(double seconds);
    void fadeOut(double seconds);

private:
    std::vector<float> _samples;
};

} // namespace Cardora::Tools

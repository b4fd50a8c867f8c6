/*
 * Holds a sound as a run of float samples whose length is fixed at construction and which starts
 * silent. Other sounds are added on top, either cut off at the ends or wrapped round for loops.
 * Levelling measures the loudest sample at that moment, so anything mixed in later can exceed the
 * chosen peak.
 */
#include "tools/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Cardora::Tools {

Signal::Signal(double seconds)
    : _samples(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate)), 0.0f) {}

void Signal::mix(const Signal& other, double atSeconds, double gain) {
    const auto start = static_cast<std::ptrdiff_t>(std::lround(atSeconds * kSampleRate));
    for (std::size_t i = 0; i < other.size(); ++i) {
        // Signed, so a sound may start before 0: its early samples are skipped, as are those past
        // the end.
        const std::ptrdiff_t j = start + static_cast<std::ptrdiff_t>(i);
        if (j >= 0 && j < static_cast<std::ptrdiff_t>(size())) {
            _samples[static_cast<std::size_t>(j)] += static_cast<float>(other[i] * gain);
        }
    }
}

void Signal::mixWrapped(const Signal& other, double atSeconds, double gain) {
    if (_samples.empty()) {
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(size());
    const auto start = static_cast<std::ptrdiff_t>(std::lround(atSeconds * kSampleRate));
    for (std::size_t i = 0; i < other.size(); ++i) {
        std::ptrdiff_t j = (start + static_cast<std::ptrdiff_t>(i)) % n;
        // The remainder keeps the sign of the start: with n = 100, position -8 stays -8 and
        // becomes 92.
        if (j < 0) {
            j += n;
        }
        _samples[static_cast<std::size_t>(j)] += static_cast<float>(other[i] * gain);
    }
}

double Signal::peak() const {
    double p = 0.0;
    for (const float s : _samples) {
        p = std::max(p, static_cast<double>(std::abs(s)));
    }
    return p;
}

void Signal::normalise(double peakDb) {
    const double p = peak();
    // Silence has no peak to scale from and would divide by zero. Otherwise, a peak of 0.5 and a
    // target of -20 dB (0.1) give a gain of 0.2.
    if (p <= 0.0) {
        return;
    }
    const double gain = std::pow(10.0, peakDb / 20.0) / p;
    for (float& s : _samples) {
        s = static_cast<float>(s * gain);
    }
}

void Signal::fadeIn(double seconds) {
    // A fade longer than the sound is shortened to fit.
    const std::size_t n = std::min(size(), static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        _samples[i] =
            static_cast<float>(_samples[i] * 0.5 * (1.0 - std::cos(std::numbers::pi * t)));
    }
}

void Signal::fadeOut(double seconds) {
    const std::size_t n = std::min(size(), static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Counts back from the end, so the last sample gets factor 0 and the one n/2 before it
        // 0.5.
        float& s = _samples[size() - 1 - i];
        s = static_cast<float>(s * 0.5 * (1.0 - std::cos(std::numbers::pi * t)));
    }
}

} // namespace Cardora::Tools

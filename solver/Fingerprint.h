#pragma once

// 128-bit position fingerprints. A search trusts "seen before" only when two positions agree
// on both 64-bit halves, which are computed by two independently keyed hash lanes; with 128
// bits a false match among even a billion stored positions has a probability far below 1e-20,
// so a "lost" verdict stays a proof for every practical purpose.

#include <cstdint>
#include <cstring>

namespace Cardora::Solver {

struct Fingerprint {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const Fingerprint&) const = default;
};

// The SplitMix64 finaliser: a bijection on 64-bit words with full avalanche.
constexpr std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Streaming two-lane hasher: feed words, then take the fingerprint. Each lane re-mixes its
// whole state after every word with its own key, so the lanes are independent functions.
class FingerprintBuilder {
public:
    constexpr explicit FingerprintBuilder(std::uint64_t domain = 0)
        : _high(0x243F6A8885A308D3ULL ^ domain), _low(0x13198A2E03707344ULL + domain) {}

    constexpr void add(std::uint64_t word) {
        _high = mix64(_high ^ (word * 0x9E3779B97F4A7C15ULL));
        _low = mix64(_low + (word ^ 0xA4093822299F31D0ULL) * 0xC2B2AE3D27D4EB4FULL);
        ++_count;
    }
    constexpr void add(const Fingerprint& part) {
        add(part.high);
        add(part.low);
    }
    constexpr Fingerprint finish() const {
        return {mix64(_high ^ _count), mix64(_low + _count * 0x165667B19E3779F9ULL)};
    }

private:
    std::uint64_t _high;
    std::uint64_t _low;
    std::uint64_t _count = 0;
};

// Packs up to eight bytes into one word, little end first; `n` must be at most 8.
inline std::uint64_t packBytes(const std::uint8_t* bytes, int n) {
    std::uint64_t word = 0;
    for (int i = 0; i < n; ++i) {
        word |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return word;
}

// Hashes a byte run (length included, so runs of different lengths never collide trivially).
inline Fingerprint fingerprintBytes(const std::uint8_t* bytes, int length, std::uint64_t domain) {
    FingerprintBuilder builder(domain);
    builder.add(static_cast<std::uint64_t>(length));
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        builder.add(word);
    }
    if (i < length) {
        builder.add(packBytes(bytes + i, length - i));
    }
    return builder.finish();
}

inline bool fingerprintLess(const Fingerprint& a, const Fingerprint& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

} // namespace Cardora::Solver

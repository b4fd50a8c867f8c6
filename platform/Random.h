#pragma once

// The shared pseudo-random integer source. Game code draws from it (deals, greetings, ad
// rotation) and never seeds it: each run starts from fresh entropy, and only a replay tool
// (the script driver's `seed`) fixes the sequence.

#include <cstdint>

namespace Engine::Random {

// A uniformly drawn integer in [minInclusive, maxExclusive); minInclusive when the range is
// empty or reversed.
int range(int minInclusive, int maxExclusive);

// A float in [minInclusive, maxInclusive].
float rangeFloat(float minInclusive, float maxInclusive);

void seed(std::uint64_t value);

} // namespace Engine::Random

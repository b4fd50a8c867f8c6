/*
 * Draws uniform integers and floats from one 64-bit Mersenne Twister, created at its first use,
 * that both range functions advance and seed() restarts.
 */
#include "platform/Random.h"

#include <random>

namespace Engine::Random {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance{std::random_device{}()};
    return instance;
}

} // namespace

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Both bounds of this distribution are inclusive, hence the minus one: range(0, 3) draws 0, 1
    // or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(generator());
}

float rangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> distribution(minInclusive, maxInclusive);
    return distribution(generator());
}

void seed(std::uint64_t value) {
    generator().seed(value);
}

} // namespace Engine::Random

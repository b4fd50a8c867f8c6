/*
 * Turns a deal number into an order of cards, the same order each time for the same number.
 * Freecell deals draw from a shrinking deck with a small linear generator and translate each card
 * to Cardora's numbering; other deals shuffle 0..cardCount-1 with a 64-bit generator. A separate
 * check tells whether a list is a complete permutation.
 */
#include "solver/DealNumbers.h"

#include "solver/Cards.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace Cardora::Solver {

namespace {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : _state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in 0..bound-1 without modulo bias.
    std::uint64_t below(std::uint64_t bound) {
        // This is 2^64 mod bound. Rejecting draws below it leaves a multiple of bound, so each
        // remainder is equally likely; for bound 10 the draws 0 to 5 are repeated. The bound must
        // not be 0.
        const std::uint64_t threshold = (0 - bound) % bound;
        std::uint64_t r = next();
        while (r < threshold) {
            r = next();
        }
        return r % bound;
    }

private:
    std::uint64_t _state;
};

// Classic card index k: rank k / 4 (ace first), suit k % 4 in the order clubs, diamonds,
// hearts, spades.
int cardoraCardOfClassic(int classic) {
    // Classic card 5 has rank 2 and suit 1, diamonds, which is suit 3 here, so it becomes card 40.
    constexpr std::array<int, 4> cardoraSuit{2, 3, 1, 0};
    return cardOf(cardoraSuit[classic % 4], classic / 4 + 1);
}

} // namespace

std::vector<int> freecellDealPermutation(std::uint32_t dealNumber) {
    if (dealNumber < kFirstFreecellDeal || dealNumber > kLastFreecellDeal) {
        return {};
    }
    std::array<int, kPackSize> classicDeck{};
    std::iota(classicDeck.begin(), classicDeck.end(), 0);
    std::uint32_t state = dealNumber;
    std::vector<int> permutation(kPackSize);
    for (int i = 0; i < kPackSize; ++i) {
        state = state * 214013U + 2531011U;
        const int rand = static_cast<int>((state >> 16) & 0x7fff);
        const int left = kPackSize - i;
        const int j = rand % left;
        // Filled from the back, so the first card drawn ends up last. From state 1 the first draw
        // is 41, classic card 41, stored as card 49 at index 51.
        permutation[kPackSize - 1 - i] = cardoraCardOfClassic(classicDeck[j]);
        // The last remaining card fills the gap, keeping the undrawn cards in the first left - 1
        // places.
        classicDeck[j] = classicDeck[left - 1];
    }
    return permutation;
}

std::vector<int> seededPermutation(int cardCount, std::uint64_t dealNumber) {
    std::vector<int> permutation(static_cast<std::size_t>(std::max(cardCount, 0)));
    std::iota(permutation.begin(), permutation.end(), 0);
    SplitMix64 random(dealNumber);
    for (int i = cardCount - 1; i >= 1; --i) {
        // The range includes i itself, so a card may stay where it is; leaving it out would make
        // some orders impossible.
        const auto j = static_cast<int>(random.below(static_cast<std::uint64_t>(i) + 1));
        std::swap(permutation[i], permutation[j]);
    }
    return permutation;
}

bool isPermutation(const std::vector<int>& values, int size) {
    if (static_cast<int>(values.size()) != size) {
        return false;
    }
    std::vector<bool> seen(static_cast<std::size_t>(size), false);
    for (int value : values) {
        // The range tests come first because they guard the index into seen.
        if (value < 0 || value >= size || seen[value]) {
            return false;
        }
        seen[value] = true;
    }
    return true;
}

} // namespace Cardora::Solver

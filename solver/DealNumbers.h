#pragma once

// Deal numbers: a permutation (`CardNumberArray`, what the driver's `deal P0 ... Pn-1` takes)
// from a number, so a deal can be named, shared and replayed.
//
// Freecell uses the classic Microsoft numbering, deals 1 to 1,000,000. The classic generator
// is state = seed = deal number, state = state * 214013 + 2531011 (mod 2^32), rand = (state >>
// 16) & 0x7fff; it deals from a 52-card array ordered by rank, clubs, diamonds, hearts, spades
// within each rank: card i is array[rand % (52 - i)], which is then replaced by the array's last
// remaining card. Card i lies in column i mod 8, row i / 8. Cardora deals a permutation P from
// the top of its stock, P[51] first, one card per column in turn, so classic card i becomes
// P[51 - i], translated to Cardora's numbering (suit spade 0, heart 1, club 2, diamond 3).
//
// Klondike and Spider use Cardora's own numbering: the deal number seeds SplitMix64 (state +=
// 0x9E3779B97F4A7C15, then the standard SplitMix64 output mix), and a Fisher-Yates shuffle of
// the identity 0..n-1 runs from the last index down: for i = n-1 .. 1, j is drawn uniformly
// from 0..i (a draw r is rejected while r < 2^64 mod (i + 1), then j = r mod (i + 1)) and
// entries i and j are swapped.

#include <cstdint>
#include <vector>

namespace Cardora::Solver {

constexpr std::uint32_t kFirstFreecellDeal = 1;
constexpr std::uint32_t kLastFreecellDeal = 1000000;

// The permutation of Freecell deal `dealNumber` (1 to 1,000,000); empty outside that range.
std::vector<int> freecellDealPermutation(std::uint32_t dealNumber);

// The seeded shuffle of 0..cardCount-1 described above.
std::vector<int> seededPermutation(int cardCount, std::uint64_t dealNumber);

inline std::vector<int> klondikeDealPermutation(std::uint64_t dealNumber) {
    return seededPermutation(52, dealNumber);
}
inline std::vector<int> spiderDealPermutation(std::uint64_t dealNumber) {
    return seededPermutation(104, dealNumber);
}

// True when `values` holds each of 0..size-1 exactly once.
bool isPermutation(const std::vector<int>& values, int size);

} // namespace Cardora::Solver

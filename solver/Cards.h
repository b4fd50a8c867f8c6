#pragma once

// Cardora's card numbering as the solvers use it: card number n has suit (n / 13) mod 4
// (0 spade, 1 heart, 2 club, 3 diamond) and rank n mod 13 + 1 (1 ace ... 13 king); hearts and
// diamonds are red. Spider's second pack (52..103) repeats the first; its suit modes are
// applied by the Spider rules.

#include <cstdint>

namespace Cardora::Solver {

constexpr int kRanksPerSuit = 13;
constexpr int kSuits = 4;
constexpr int kPackSize = 52;
constexpr std::uint8_t kNoCard = 0xFF;

constexpr int suitOf(int card) {
    return (card / kRanksPerSuit) % kSuits;
}
constexpr int rankOf(int card) {
    return card % kRanksPerSuit + 1;
}
constexpr bool isRedSuit(int suit) {
    return suit == 1 || suit == 3;
}
constexpr bool isRed(int card) {
    return isRedSuit(suitOf(card));
}
constexpr int cardOf(int suit, int rank) {
    return suit * kRanksPerSuit + rank - 1;
}

// The other suit of the same colour.
constexpr int sameColourPartner(int suit) {
    return suit ^ 2;
}

// Lookup tables of the same attributes for one pack, for the solvers' inner loops.
struct PackTables {
    std::uint8_t rank[kPackSize];
    std::uint8_t suit[kPackSize];
    bool red[kPackSize];
};
constexpr PackTables makePackTables() {
    PackTables tables{};
    for (int card = 0; card < kPackSize; ++card) {
        tables.rank[card] = static_cast<std::uint8_t>(rankOf(card));
        tables.suit[card] = static_cast<std::uint8_t>(suitOf(card));
        tables.red[card] = isRed(card);
    }
    return tables;
}
inline constexpr PackTables kPack = makePackTables();

// True when `card` may be built on `onto` in Klondike and Freecell: one rank lower, the other
// colour.
constexpr bool canBuildAlternating(int card, int onto) {
    return kPack.rank[card] + 1 == kPack.rank[onto] && kPack.red[card] != kPack.red[onto];
}

} // namespace Cardora::Solver

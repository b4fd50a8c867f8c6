/*
 * Pins down which cards a deal number stands for. The Freecell test rebuilds the classic deal on
 * its own, as card names, and compares it card by card with the columns ReferenceTable lays out,
 * so the permutation and the dealing order are checked together. The seeded games are checked on
 * the permutation itself: complete, repeatable, and with fixed first entries for one deal.
 */
#include "solver/DealNumbers.h"

#include "tests/solver/ReferenceTable.h"
#include "tests/solver/SolverTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

// The classic deal written out as it is usually described: names of the cards in dealing
// order, card i going to column i mod 8.
std::vector<std::string> classicDealNames(std::uint32_t seed) {
    std::vector<std::string> deck;
    for (int rank = 0; rank < 13; ++rank) {
        for (char suit : std::string("CDHS")) {
            deck.push_back({"A23456789TJQK"[rank], suit});
        }
    }
    std::vector<std::string> dealt;
    while (!deck.empty()) {
        // Unsigned arithmetic wraps the seed modulo 2^32, and bits 16 to 30 choose the card. Deal
        // 1 gives 2745024, which shifts down to 41; 41 % 52 is rank index 10, suit index 1, the JD
        // that opens the layout.
        seed = seed * 214013U + 2531011U;
        const std::size_t j = ((seed >> 16) & 0x7fff) % deck.size();
        dealt.push_back(deck[j]);
        // The last card fills the gap; closing up the deck instead would put other cards at the
        // later indices.
        deck[j] = deck.back();
        deck.pop_back();
    }
    return dealt;
}

// Columns start at pile 4, after the foundations. A column too short for the row is skipped, so
// row 6 of a full deal has four names.
std::string row(const ReferenceTable& table, std::size_t index) {
    std::string names;
    for (int column = 0; column < 8; ++column) {
        const auto& cards = table.piles()[4 + column].cards;
        if (index < cards.size()) {
            if (!names.empty()) {
                names.push_back(' ');
            }
            names.append(cardName(cards[index].number));
        }
    }
    return names;
}

TEST(FreecellDealNumbers, DealOneIsTheClassicLayoutWhenCardoraDealsIt) {
    const ReferenceTable table = ReferenceTable::freecell(freecellDealPermutation(1), 4);
    EXPECT_EQ(row(table, 0), "JD 2D 9H JC 5D 7H 7C 5H");

    for (std::uint32_t deal : {1u, 617u, 11982u, 1000000u}) {
        const ReferenceTable dealt = ReferenceTable::freecell(freecellDealPermutation(deal), 4);
        const std::vector<std::string> classic = classicDealNames(deal);
        for (std::size_t i = 0; i < classic.size(); ++i) {
            const auto& column = dealt.piles()[4 + i % 8].cards;
            // Stops the test before an index past the column's end: card 51 belongs at index 6 of
            // column 3.
            ASSERT_LT(i / 8, column.size());
            EXPECT_EQ(cardName(column[i / 8].number), classic[i])
                << "deal " << deal << " card " << i;
        }
    }
}

TEST(FreecellDealNumbers, OnlyDealsOneToAMillionExist) {
    EXPECT_TRUE(freecellDealPermutation(0).empty());
    EXPECT_TRUE(freecellDealPermutation(1000001).empty());
    EXPECT_TRUE(isPermutation(freecellDealPermutation(1000000), 52));
}

TEST(SeededDealNumbers, AreStablePermutations) {
    // Zero and the largest 64-bit number are deals here too, unlike in Freecell.
    for (std::uint64_t deal : {0ull, 1ull, 2ull, 18446744073709551615ull}) {
        EXPECT_TRUE(isPermutation(klondikeDealPermutation(deal), 52));
        EXPECT_TRUE(isPermutation(spiderDealPermutation(deal), 104));
        EXPECT_EQ(klondikeDealPermutation(deal), klondikeDealPermutation(deal));
    }
    EXPECT_NE(klondikeDealPermutation(1), klondikeDealPermutation(2));
    // Shared deal numbers must keep meaning the same deal.
    const std::vector<int> deal1 = klondikeDealPermutation(1);
    EXPECT_EQ(std::vector<int>(deal1.begin(), deal1.begin() + 8),
              (std::vector<int>{19, 8, 16, 33, 20, 43, 23, 18}));
}

TEST(SeededDealNumbers, PermutationCheckRejectsRepeatsAndStrays) {
    EXPECT_TRUE(isPermutation({2, 0, 1}, 3));
    // One way to fail per line: a repeat, a number just past the range 0 to 2, a missing entry, a
    // negative number.
    EXPECT_FALSE(isPermutation({0, 0, 1}, 3));
    EXPECT_FALSE(isPermutation({0, 1, 3}, 3));
    EXPECT_FALSE(isPermutation({0, 1}, 3));
    EXPECT_FALSE(isPermutation({-1, 0, 1}, 3));
}

} // namespace
} // namespace Cardora::SolverTests

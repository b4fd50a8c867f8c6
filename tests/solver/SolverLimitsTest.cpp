/*
 * Drives the solver and its fingerprint set to their limits: searches cut short by time or memory,
 * deals refused by checkDeal, and a set filled until its budget is spent. In each case the code
 * under test must report the outcome as a value and stay within the bytes it was given.
 */
#include "solver/DealNumbers.h"
#include "solver/FingerprintSet.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

// Klondike deal 10 drawing one takes the search far beyond ten seconds.
constexpr std::uint64_t kHardKlondikeDeal = 10;

TEST(SolverLimits, TimeAndMemoryLimitsGiveUndecidedWithinTheirBounds) {
    const GameOptions options{Game::Klondike};
    struct Case {
        double seconds;
        std::size_t bytes;
    };
    // The first case pairs a short time with 256 MiB, so time runs out first; the others allow a
    // minute but only 64 KiB and 8 MiB.
    for (const Case& limit : {Case{0.05, std::size_t{256} << 20}, Case{60.0, std::size_t{64} << 10},
                              Case{60.0, std::size_t{8} << 20}}) {
        const SolveResult result = solveDeal(options, klondikeDealPermutation(kHardKlondikeDeal),
                                             {limit.seconds, limit.bytes});
        EXPECT_EQ(result.verdict, Verdict::Undecided);
        EXPECT_TRUE(result.moves.empty());
        EXPECT_LE(result.peakMemoryBytes, limit.bytes);
        // The extra second leaves room for the search to notice the limit and wind down.
        EXPECT_LT(result.seconds, limit.seconds + 1.0);
    }
}

TEST(SolverLimits, InvalidDealsAreRefusedWithAReason) {
    GameOptions spider{Game::Spider};
    EXPECT_NE(checkDeal(spider, klondikeDealPermutation(1)), "");
    // The deal below now fits the game, leaving the suit count as the only thing wrong.
    spider.suits = 3;
    EXPECT_NE(checkDeal(spider, spiderDealPermutation(1)), "");
    GameOptions klondike{Game::Klondike};
    klondike.draw = 2;
    EXPECT_NE(checkDeal(klondike, klondikeDealPermutation(1)), "");
    // Solving a refused deal gives Undecided, so callers wanting the reason must ask checkDeal.
    EXPECT_EQ(solveDeal(klondike, klondikeDealPermutation(1), {}).verdict, Verdict::Undecided);
    EXPECT_EQ(checkDeal(GameOptions{Game::Freecell}, freecellDealPermutation(5)), "");
}

TEST(FingerprintSetBudget, StoresWithinItsBudgetAndSaysWhenFull) {
    MemoryBudget budget(std::size_t{1} << 20);
    FingerprintSet set(budget);
    std::uint64_t stored = 0;
    // The loop has no bound of its own and ends only when the set reports OutOfMemory.
    for (std::uint64_t i = 1;; ++i) {
        const Fingerprint fingerprint{mix64(i), mix64(~i)};
        const FingerprintSet::Insert result = set.insert(fingerprint);
        if (result == FingerprintSet::Insert::OutOfMemory) {
            break;
        }
        ASSERT_EQ(result, FingerprintSet::Insert::Added);
        ASSERT_EQ(set.insert(fingerprint), FingerprintSet::Insert::AlreadyPresent);
        ++stored;
        ASSERT_LE(budget.used(), budget.limit());
    }
    // 1048576 bytes over 20000 entries is about 52 bytes each, the most an entry may cost on
    // average.
    EXPECT_GT(stored, 20000u);
    EXPECT_EQ(set.size(), stored);
    EXPECT_TRUE(set.contains({mix64(1), mix64(~std::uint64_t{1})}));
    // The refused insert was number stored + 1, so stored + 5 was never offered.
    EXPECT_FALSE(set.contains({mix64(stored + 5), mix64(~(stored + 5))}));
    EXPECT_LE(budget.peak(), budget.limit());
}

} // namespace
} // namespace Cardora::SolverTests

#include "solver/DealNumbers.h"
#include "solver/DepthFirstSearch.h"
#include "solver/Solver.h"
#include "solver/SpiderRules.h"
#include "tests/solver/ReferenceTable.h"
#include "tests/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

TEST(SpiderSolver, WinsReplayInEverySuitMode) {
    struct Case {
        int suits;
        std::vector<std::uint64_t> deals; // deals the solver wins well within the limit
    };
    for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6}}, Case{2, {1, 2, 3, 4, 5, 6}}, Case{4, {3}}}) {
        for (std::uint64_t deal : c.deals) {
            GameOptions options{Game::Spider};
            options.suits = c.suits;
            const std::vector<int> permutation = spiderDealPermutation(deal);
            const SolveResult result = solveDeal(options, permutation, SolveLimits{});
            ASSERT_EQ(result.verdict, Verdict::Won) << "deal " << deal << " suits " << c.suits;
            EXPECT_TRUE(replaysToWin(ReferenceTable::spider(permutation, c.suits), result.moves))
                << "deal " << deal << " suits " << c.suits;
        }
    }
}

// Six runs are home and the last two, spades, lie over the ten columns with the stock empty.
// The tops (aces, threes, fives and sevens twice, a ten and a nine) hold nothing and go
// nowhere, except the nine, which may move onto the ten; that uncovers another nine, and then
// nothing moves at all.
TEST(SpiderSolver, HandMadePositionsWithoutAWayOutAreProvenLost) {
    const std::vector<int> permutation = spiderDealPermutation(1);
    for (int suits : {1, 4}) {
        SpiderState state;
        state.completed = 6;
        state.dealsLeft = 0;
        // Two spade runs (card numbers 0-12 and 52-64) remain; bottom first, tops last.
        const std::vector<std::vector<int>> columns{{13, 1},   {12, 1},           {11, 3}, {10, 3},
                                                    {8, 6, 5}, {4, 2, 5},         {13, 7}, {12, 7},
                                                    {11, 10},  {6, 4, 2, 8, 9, 9}};
        bool firstPack[14] = {};
        int offset = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (int rank : columns[c]) {
                const int card = firstPack[rank] ? 52 + rank - 1 : rank - 1;
                firstPack[rank] = true;
                state.cards[offset++] = static_cast<std::uint8_t>(card);
            }
            state.lengths[c] = static_cast<std::uint8_t>(columns[c].size());
            state.faceDown[c] = static_cast<std::uint8_t>(columns[c].size() - 1);
        }
        ASSERT_EQ(offset, 26);
        const SpiderRules rules(permutation, suits);
        ASSERT_EQ(exhaustiveVerdict(toReferenceTable(state, permutation, suits), 10000),
                  Exhaustive::Lost);
        DepthFirstSearch<SpiderRules> search(rules, SolveLimits{});
        EXPECT_EQ(search.run(state).verdict, Verdict::Lost) << "suits " << suits;
    }
}

} // namespace
} // namespace Cardora::SolverTests

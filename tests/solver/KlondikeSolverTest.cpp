#include "solver/DealNumbers.h"
#include "solver/DepthFirstSearch.h"
#include "solver/KlondikeRules.h"
#include "solver/Solver.h"
#include "tests/solver/ReferenceTable.h"
#include "tests/solver/SolverTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

SolveResult solveKlondike(std::uint64_t deal, int draw, double seconds) {
    GameOptions options{Game::Klondike};
    options.draw = draw;
    SolveLimits limits;
    limits.timeLimitSeconds = seconds;
    return solveDeal(options, klondikeDealPermutation(deal), limits);
}

// Drawing one card at a time reaches every talon card drawing three can, so a deal won with
// three is never lost with one; every win must replay under its own rule.
TEST(KlondikeSolver, WinsReplayAndDrawingOneNeverDoesWorse) {
    // Deals the solver decides within a second under both rules, won and lost ones. The limit
    // is a ceiling for a loaded sanitizer build, not a target.
    for (std::uint64_t deal : {1, 2, 5, 8, 9, 11, 12, 13, 29, 34, 38}) {
        const SolveResult one = solveKlondike(deal, 1, 120.0);
        const SolveResult three = solveKlondike(deal, 3, 120.0);
        for (const auto& [result, draw] : {std::pair{&one, 1}, std::pair{&three, 3}}) {
            EXPECT_NE(result->verdict, Verdict::Undecided) << "deal " << deal << " draw " << draw;
            if (result->verdict == Verdict::Won) {
                EXPECT_TRUE(replaysToWin(
                    ReferenceTable::klondike(klondikeDealPermutation(deal), draw), result->moves))
                    << "deal " << deal << " draw " << draw;
            }
        }
        EXPECT_FALSE(three.verdict == Verdict::Won && one.verdict == Verdict::Lost)
            << "deal " << deal;
    }
}

TEST(KlondikeSolver, LostDealsAgreeWithAnExhaustiveSearchOfTheRules) {
    struct Case {
        std::uint64_t deal;
        int draw;
    };
    for (const Case& c : {Case{34, 1}, Case{34, 3}, Case{52, 3}, Case{55, 3}, Case{13, 3}}) {
        // A ceiling, not a target: a proof takes what it takes (more under the sanitizers).
        EXPECT_EQ(solveKlondike(c.deal, c.draw, 300.0).verdict, Verdict::Lost) << "deal " << c.deal;
        EXPECT_EQ(exhaustiveVerdict(
                      ReferenceTable::klondike(klondikeDealPermutation(c.deal), c.draw), 500000),
                  Exhaustive::Lost)
            << "deal " << c.deal << " draw " << c.draw;
    }
}

TEST(KlondikeSolver, AHandMadePositionWithMovesLeftIsProvenLost) {
    // Hearts and diamonds are home, clubs up to the jack. Each spade from the ace to the six
    // lies face down under a higher spade, the queen of clubs under the seven, and the king of
    // clubs waits in the talon: it can be drawn and turned over for ever, but no column is
    // empty, no spade can hold another and no foundation card has anywhere to go.
    std::vector<int> permutation = klondikeDealPermutation(1);
    const int kingOfClubs = cardOf(2, 13);
    std::swap(permutation[23], *std::find(permutation.begin(), permutation.end(), kingOfClubs));
    for (int draw : {1, 3}) {
        const KlondikeRules rules(permutation, draw);
        ASSERT_EQ(rules.talonCard(0), kingOfClubs);
        KlondikeState state;
        state.foundations = {0, 13, 11, 13};
        const int buried[] = {cardOf(0, 1), cardOf(0, 2), cardOf(0, 3), cardOf(0, 4),
                              cardOf(0, 5), cardOf(0, 6), cardOf(2, 12)};
        for (int column = 0; column < 7; ++column) {
            state.columns[column][0] = static_cast<std::uint8_t>(buried[column]);
            state.columns[column][1] = static_cast<std::uint8_t>(cardOf(0, 13 - column));
            state.lengths[column] = 2;
            state.faceDown[column] = 1;
        }
        state.talon = 1;
        ASSERT_EQ(exhaustiveVerdict(toReferenceTable(state, rules, draw), 1000), Exhaustive::Lost);
        DepthFirstSearch<KlondikeRules> search(rules, SolveLimits{});
        EXPECT_EQ(search.run(state).verdict, Verdict::Lost) << "draw " << draw;
    }
}

} // namespace
} // namespace Cardora::SolverTests

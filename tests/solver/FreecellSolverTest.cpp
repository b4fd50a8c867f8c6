#include "solver/DealNumbers.h"
#include "solver/DepthFirstSearch.h"
#include "solver/FreecellRules.h"
#include "solver/Solver.h"
#include "tests/solver/ReferenceTable.h"
#include "tests/solver/SolverTestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace Cardora::SolverTests {
namespace {

using namespace Cardora::Solver;

SolveResult solveFreecell(std::uint32_t deal, int cells, double seconds = 10.0) {
    GameOptions options{Game::Freecell};
    options.cells = cells;
    SolveLimits limits;
    limits.timeLimitSeconds = seconds;
    return solveDeal(options, freecellDealPermutation(deal), limits);
}

TEST(FreecellSolver, DealOneIsWonAndTheMovesReplay) {
    const SolveResult result = solveFreecell(1, 4);
    ASSERT_EQ(result.verdict, Verdict::Won);
    EXPECT_TRUE(
        replaysToWin(ReferenceTable::freecell(freecellDealPermutation(1), 4), result.moves));
    EXPECT_GT(result.states, 0u);
}

TEST(FreecellSolver, DealElevenThousandNineHundredEightyTwoIsProvenLost) {
    // The proof visits every position however long that takes; the limit is only a ceiling,
    // set high for sanitizer builds on a loaded machine.
    const SolveResult result = solveFreecell(11982, 4, 300.0);
    EXPECT_EQ(result.verdict, Verdict::Lost);
    EXPECT_TRUE(result.moves.empty());
}

// Fewer cells only take moves away, so a verdict may never improve as cells are removed; every
// win must replay under its own cell count.
TEST(FreecellSolver, VerdictsAgreeAcrossCellCountsAndWinsReplay) {
    for (std::uint32_t deal = 1; deal <= 12; ++deal) {
        Verdict previous = Verdict::Won;
        for (int cells : {4, 2, 1}) {
            const SolveResult result = solveFreecell(deal, cells);
            if (result.verdict == Verdict::Won) {
                EXPECT_NE(previous, Verdict::Lost) << "deal " << deal << " cells " << cells;
                EXPECT_TRUE(replaysToWin(
                    ReferenceTable::freecell(freecellDealPermutation(deal), cells), result.moves))
                    << "deal " << deal << " cells " << cells;
            }
            if (result.verdict != Verdict::Undecided) {
                previous = result.verdict;
            }
        }
    }
}

// The deals whose wins take the quick phase the most positions (several rounds of every style)
// still end in a win that replays.
TEST(FreecellSolver, TheHardestWinsOfTheClassicDealsReplay) {
    for (std::uint32_t deal : {29596u, 25315u, 13743u, 27006u}) {
        const SolveResult result = solveFreecell(deal, 4);
        ASSERT_EQ(result.verdict, Verdict::Won) << "deal " << deal;
        EXPECT_TRUE(
            replaysToWin(ReferenceTable::freecell(freecellDealPermutation(deal), 4), result.moves))
            << "deal " << deal;
    }
}

// Along random play, the shortcuts the searches take agree with the plain operations: a move
// played on a position without automatic moves left, and a fingerprint and a score derived
// from the parent's.
TEST(FreecellSolver, IncrementalStepsMatchFullOnes) {
    for (int cells : {1, 2, 4}) {
        const FreecellRules rules(cells);
        std::mt19937 random(static_cast<std::uint32_t>(cells));
        for (std::uint32_t deal = 1; deal <= 6; ++deal) {
            FreecellState state;
            FreecellRules::deal(freecellDealPermutation(deal), state);
            rules.normalize(state);
            std::vector<FreecellMove> moves;
            for (int step = 0; step < 200; ++step) {
                moves.clear();
                rules.generateMoves(state, moves);
                if (moves.empty()) {
                    break;
                }
                for (const FreecellMove& move : moves) {
                    FreecellState child = state;
                    rules.apply(child, move);
                    FreecellState quick = state;
                    rules.applyToNormal(quick, move);
                    ASSERT_EQ(quick, child) << "deal " << deal << " cells " << cells;
                    ASSERT_EQ(rules.childScore(state, rules.score(state), child),
                              rules.score(child))
                        << "deal " << deal << " cells " << cells << " step " << step;
                    ASSERT_EQ(rules.childFingerprint(state, rules.fingerprint(state), child),
                              rules.fingerprint(child))
                        << "deal " << deal << " cells " << cells << " step " << step;
                }
                std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
                rules.apply(state, moves[pick(random)]);
            }
        }
    }
}

Verdict decide(const FreecellRules& rules, const FreecellState& state) {
    DepthFirstSearch<FreecellRules> search(rules, SolveLimits{});
    return search.run(state).verdict;
}

constexpr int kSpade = 0;
constexpr int kHeart = 1;
constexpr int kClub = 2;
constexpr int kDiamond = 3;

TEST(FreecellSolver, AHandMadeDeadlockIsProvenLost) {
    // Foundations up to the sevens; every eight lies buried, every column top is black (so no
    // top fits on another), no column is empty and the one cell is taken.
    FreecellState state;
    const std::vector<std::vector<int>> columns{
        {cardOf(kHeart, 13), cardOf(kHeart, 12), cardOf(kSpade, 11), cardOf(kClub, 10)},
        {cardOf(kHeart, 9), cardOf(kDiamond, 9), cardOf(kHeart, 11), cardOf(kClub, 11)},
        {cardOf(kDiamond, 8), cardOf(kDiamond, 11), cardOf(kClub, 9)},
        {cardOf(kDiamond, 10), cardOf(kDiamond, 13), cardOf(kSpade, 13)},
        {cardOf(kClub, 8), cardOf(kSpade, 12)},
        {cardOf(kDiamond, 12), cardOf(kSpade, 10)},
        {cardOf(kHeart, 10), cardOf(kHeart, 8), cardOf(kSpade, 8), cardOf(kSpade, 9)},
        {cardOf(kClub, 13)}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (int card : columns[c]) {
            state.columns[c][state.lengths[c]++] = static_cast<std::uint8_t>(card);
        }
    }
    state.cells[0] = static_cast<std::uint8_t>(cardOf(kClub, 12));
    state.foundations = {7, 7, 7, 7};
    ASSERT_EQ(exhaustiveVerdict(toReferenceTable(state, 1), 1000), Exhaustive::Lost);
    EXPECT_EQ(decide(FreecellRules(1), state), Verdict::Lost);
}

} // namespace
} // namespace Cardora::SolverTests

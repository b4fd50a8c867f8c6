/*
 * Solves a few numbered deals in each game mode and plays every solution found through the game,
 * where an empty string means success. Deals not won in time are skipped, so a slow machine does
 * not fail the test by itself, but each mode must replay at least one.
 */
#include "solver/Solver.h"
#include "tests/solver_replay/GameReplay.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace Cardora::Solver;

struct ReplayCase {
    const char* name;
    GameOptions options;
    std::vector<std::uint64_t> deals;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayThroughGame : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayThroughGame, EverySolutionPlaysToTheWinWindow) {
    const ReplayCase& c = GetParam();
    int replayed = 0;
    for (std::uint64_t deal : c.deals) {
        std::vector<int> permutation = dealPermutation(c.options.game, deal);
        SolveLimits limits;
        limits.timeLimitSeconds = 5;
        SolveResult result = solveDeal(c.options, permutation, limits);
        if (result.verdict != Verdict::Won)
            continue;
        EXPECT_EQ(Cardora::SolverTests::replayThroughGame(c.options, permutation, result.moves), "")
            << c.name << " deal " << deal;
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << c.name << ": no deal was won within the limit";
}

// The option braces read game, draw, suits, cells: {Game::Freecell, 1, 4, 2} is Freecell with two
// cells, its draw and suits playing no part in the option command.
INSTANTIATE_TEST_SUITE_P(
    Games, ReplayThroughGame,
    ::testing::Values(ReplayCase{"KlondikeDrawOne", {Game::Klondike, 1, 4, 4}, {1, 2, 3, 4, 5}},
                      ReplayCase{"KlondikeDrawThree", {Game::Klondike, 3, 4, 4}, {1, 2, 3, 4}},
                      ReplayCase{"SpiderOneSuit", {Game::Spider, 1, 1, 4}, {1, 2}},
                      ReplayCase{"SpiderTwoSuits", {Game::Spider, 1, 2, 4}, {1, 2}},
                      ReplayCase{"SpiderFourSuits", {Game::Spider, 1, 4, 4}, {3}},
                      ReplayCase{"FreecellFourCells", {Game::Freecell, 1, 4, 4}, {1, 2, 3}},
                      ReplayCase{"FreecellTwoCells", {Game::Freecell, 1, 4, 2}, {1, 2}},
                      ReplayCase{"FreecellOneCell", {Game::Freecell, 1, 4, 1}, {1, 3, 5, 8}}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique.
        return std::string(param.param.name);
    });

} // namespace

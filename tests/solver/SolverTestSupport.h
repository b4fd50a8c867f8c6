#pragma once

// Helpers shared by the solver tests: replaying a solution through the reference table, and
// reading a reference table back into the solvers' compact positions.

#include "solver/FreecellRules.h"
#include "solver/KlondikeRules.h"
#include "solver/SolverTypes.h"
#include "solver/SpiderRules.h"
#include "tests/solver/ExhaustiveSearch.h"
#include "tests/solver/ReferenceTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Cardora::SolverTests {

// Plays every move through the reference rules; succeeds when each one is accepted and the
// last one wins the game.
::testing::AssertionResult replaysToWin(ReferenceTable table,
                                        const std::vector<Solver::DriverMove>& moves);

Solver::FreecellState toFreecellState(const ReferenceTable& table, int cells);
Solver::KlondikeState toKlondikeState(const ReferenceTable& table,
                                      const Solver::KlondikeRules& rules);
Solver::SpiderState toSpiderState(const ReferenceTable& table);

// The other way round: a reference table laid out as the compact position. Foundations are
// filled in suit order (Spider: the first slots), Klondike's talon in its drawing order, and
// Spider's stock from the last entries of the permutation the rules were built from.
ReferenceTable toReferenceTable(const Solver::FreecellState& state, int cells);
ReferenceTable toReferenceTable(const Solver::KlondikeState& state,
                                const Solver::KlondikeRules& rules, int draw);
ReferenceTable toReferenceTable(const Solver::SpiderState& state,
                                const std::vector<int>& permutation, int suits);

// Two-letter card names of the classic numbering, e.g. "JD" for the jack of diamonds.
std::string cardName(int card);

} // namespace Cardora::SolverTests

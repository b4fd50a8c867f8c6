#pragma once

// Replays a solver's solution through the real game: a fresh run of the application, the
// table scene opened by the script driver, the same options picked in the new-game dialog,
// the same permutation dealt, then every move as the driver's pointer drag or stock click.
// The test suite and the deal-set bench both use it, so that every solution either prints is
// checked against the game's own rules classes.

#include "solver/Solver.h"

#include <string>
#include <vector>

namespace Cardora::SolverTests {

// The driver's option line that picks `options` for the next deal ("option rule 1", …).
std::string optionCommandFor(const Solver::GameOptions& options);

// Empty when every move happened and the win window opened; otherwise what went wrong.
std::string replayThroughGame(const Solver::GameOptions& options,
                              const std::vector<int>& permutation,
                              const std::vector<Solver::DriverMove>& moves);

} // namespace Cardora::SolverTests

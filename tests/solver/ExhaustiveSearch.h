#pragma once

// The independent check of the solvers' verdicts: a breadth-first visit of every table the
// player's own moves reach from a position of the reference rules, with no reduction of any
// kind. Only small positions finish; the rest say so.

#include "tests/solver/ReferenceTable.h"

#include <cstddef>

namespace Cardora::SolverTests {

enum class Exhaustive { Won, Lost, TooLarge };

// TooLarge once more than `maxTables` different tables have been seen.
Exhaustive exhaustiveVerdict(const ReferenceTable& table, std::size_t maxTables);

} // namespace Cardora::SolverTests

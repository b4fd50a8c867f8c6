#pragma once

// What one search returns: its verdict, the winning moves in the rules' own terms, and what it
// cost.

#include "solver/SolverTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Cardora::Solver {

template <class Move>
struct SearchOutcome {
    Verdict verdict = Verdict::Undecided;
    std::vector<Move> path; // the winning moves from the start, for Verdict::Won
    std::uint64_t states = 0;
    std::size_t peakMemoryBytes = 0;
};

} // namespace Cardora::Solver

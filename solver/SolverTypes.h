#pragma once

// The vocabulary shared by the three game solvers and their callers: the verdict, the limits a
// search runs under, and the moves of a solution in the headless driver's own terms.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Cardora::Solver {

enum class Verdict {
    Won,      // a winning move list was found (and replayed to a win)
    Lost,     // every reachable position was examined: no sequence of moves wins
    Undecided // the time or memory limit was reached first
};

const char* verdictName(Verdict verdict); // "won", "lost", "undecided"

struct SolveLimits {
    double timeLimitSeconds = 10.0;
    // Hard cap on the bytes the search may hold (transposition table and search stack).
    std::size_t memoryLimitBytes = std::size_t{256} * 1024 * 1024;
};

// One player action as the script driver replays it: a drag of `card` (and every card above
// it) onto the pile whose `DeckNum` is `deck`, or a click on the stock.
struct DriverMove {
    enum class Kind : std::uint8_t { Drag, Stock };
    Kind kind = Kind::Drag;
    int card = -1;
    int deck = -1;

    static DriverMove drag(int cardNumber, int deckNum) {
        return {Kind::Drag, cardNumber, deckNum};
    }
    static DriverMove stock() { return {Kind::Stock, -1, -1}; }
    bool operator==(const DriverMove&) const = default;
};

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    std::vector<DriverMove> moves;   // filled for Verdict::Won only
    double seconds = 0.0;            // wall time of the search
    std::uint64_t states = 0;        // distinct positions stored
    std::size_t peakMemoryBytes = 0; // largest memory held by the search at once
};

} // namespace Cardora::Solver

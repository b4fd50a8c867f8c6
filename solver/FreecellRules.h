#pragma once

// Freecell under Cardora's rules, in the solver's compact form: eight columns, one, two or four
// free cells, four foundations. Every card is face up. A column accepts any card when empty,
// otherwise a card of the other colour one rank lower; a run of alternating colours and falling
// ranks moves together when its length is at most (f + 1) x 2^c, f the empty free cells and c
// the empty columns, an empty target column counted in c. Free cells and foundations take only
// the top card of a pile, and cards never leave a foundation.
//
// Piles are kept at their real places (so a move names the driver's own piles); columns and
// free cells are made interchangeable only in the fingerprint.

#include "solver/Cards.h"
#include "solver/Fingerprint.h"
#include "solver/SolverTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Cardora::Solver {

struct FreecellState {
    static constexpr int kColumns = 8;
    static constexpr int kMaxCells = 4;
    // Seven dealt cards plus a falling run from a queen down to the ace on a dealt king.
    static constexpr int kColumnCapacity = 19;

    std::array<std::array<std::uint8_t, kColumnCapacity>, kColumns> columns{};
    std::array<std::uint8_t, kColumns> lengths{};
    std::array<std::uint8_t, kMaxCells> cells{kNoCard, kNoCard, kNoCard, kNoCard};
    std::array<std::uint8_t, kSuits> foundations{}; // cards on each suit's foundation

    int top(int column) const { return columns[column][lengths[column] - 1]; }
    bool operator==(const FreecellState&) const = default;
};

struct FreecellMove {
    enum class Kind : std::uint8_t {
        ColumnToFoundation, // from = column
        CellToFoundation,   // from = cell
        ColumnToCell,       // from = column, to = cell
        CellToColumn,       // from = cell, to = column
        ColumnToColumn      // from, to = columns, count = cards moved
    };
    Kind kind = Kind::ColumnToFoundation;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
};

class FreecellRules {
public:
    using State = FreecellState;
    using Move = FreecellMove;

    // `cells` is 1, 2 or 4.
    explicit FreecellRules(int cells);

    // The deal of a permutation as Cardora deals it: the stock is the permutation with its
    // last entry on top, dealt one card per column in turn, columns 0-3 to seven cards and
    // 4-7 to six. A bad permutation gives false.
    static bool deal(const std::vector<int>& permutation, State& state);

    void normalize(State& state) const;
    void apply(State& state, const Move& move) const;
    // The same for a state with no safe move left (as after normalize or apply): only the card
    // the move uncovers can have become safe, so the others are not looked at again.
    void applyToNormal(State& state, const Move& move) const;
    void generateMoves(const State& state, std::vector<Move>& moves) const;
    // For the quick first phase: leaves out moves that rarely lead anywhere (a part of a run
    // moved to an empty column; a run split, onto a column or into a cell, unless that frees a
    // card for its foundation). Running out of these moves proves nothing.
    void generateFocusedMoves(const State& state, std::vector<Move>& moves) const;
    // Won, or certain to be: every column already in order (the rest plays out).
    bool isWon(const State& state) const;
    Fingerprint fingerprint(const State& state) const;
    // The fingerprint of `child`, a position one move after `parent`, from the parent's: only
    // the piles the move changed are looked at.
    Fingerprint childFingerprint(const State& parent, const Fingerprint& parentPrint,
                                 const State& child) const;
    int score(const State& state) const;
    // The score of `child`, a position one move after `parent`, from the parent's.
    int childScore(const State& parent, int parentScore, const State& child) const;

    // Weights of the score; a style is one set of them, and searches try the styles in turn.
    // The first style also plays cards to the foundations eagerly (goesUp), which loses the
    // proof but rarely the way; the rules as constructed, used for proofs, play only safe ones.
    struct Weights {
        int out;
        int buried;
        int breaks;
        int aboveNext;
        int usedCell;
        int emptyColumn;
    };
    static constexpr int kStyles = 3;
    // The first phase gives each style this many positions, then four times as many each round:
    // the styles fail on different deals, so a style that leads astray costs little.
    static constexpr std::size_t kFirstRoundPositions = 4000;
    // The share of the time limit the best-first searches get; the rest goes to the proof.
    static constexpr double kBestFirstShare = 0.4;
    void setStyle(int style);

    // Replays `path` from `start` (as the search played it, automatic moves included) and
    // returns it in the driver's terms: foundations are piles 0-3, columns 4-11, cells 12 up.
    std::vector<DriverMove> transcribe(State start, const std::vector<Move>& path) const;

    // The number of cards one drop may move onto a column, empty or not.
    int moveCapacity(const State& state) const;

private:
    struct Recorder;
    void applyMove(State& state, const Move& move, Recorder* recorder) const;
    void applyMove(State& state, const Move& move, Recorder* recorder, bool playSafe) const;
    void playSafeMoves(State& state, Recorder* recorder) const;
    void collectMoves(const State& state, std::vector<Move>& moves, bool focused) const;
    int runLength(const State& state, int column) const;
    int firstEmptyCell(const State& state) const;
    bool goesUp(const State& state, int card) const;
    int columnScore(const State& state, int column,
                    const std::array<std::uint8_t, kPackSize>& isNext) const;
    int usedCellCount(const State& state) const;

    int _cells;
    Weights _weights{4, 4, 2, 1, 3, 4};
    bool _eager = false;
};

} // namespace Cardora::Solver

#pragma once

// Klondike under Cardora's rules, in the solver's compact form: seven columns, four
// foundations, a stock and a waste. A column accepts a king when empty, otherwise a card of
// the other colour one rank lower; a dragged run is judged by its first card. Foundations take
// the top card of a pile, ace first, and their top card may go back onto a column. A stock
// click draws one or three cards to the waste, or, with the stock empty, turns the whole waste
// back into the stock in the same order, any number of times.
//
// Stock and waste are kept as the talon: the stock's cards in drawing order with a bit for
// each still there and a position that splits them into waste (before) and stock (after), so
// a recycle is only a reset of the position. Clicks commute with every move that does not touch
// the waste, so the search plays the waste in macro moves — "click until card X is on the
// waste, then play it" — and never considers a click on its own; a winning line rearranged that
// way is still a winning line, so nothing is lost.

#include "solver/Cards.h"
#include "solver/Fingerprint.h"
#include "solver/SolverTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Cardora::Solver {

struct KlondikeState {
    static constexpr int kColumns = 7;
    // Six face-down cards under a run from king to ace.
    static constexpr int kColumnCapacity = 19;
    static constexpr int kTalonSize = 24;

    std::array<std::array<std::uint8_t, kColumnCapacity>, kColumns> columns{};
    std::array<std::uint8_t, kColumns> lengths{};
    std::array<std::uint8_t, kColumns> faceDown{}; // the lowest faceDown[c] cards are hidden
    std::array<std::uint8_t, kSuits> foundations{};
    std::uint32_t talon = 0;   // bit i: the talon's card i is still in the stock or the waste
    std::uint8_t position = 0; // talon cards before it are the waste, the others the stock
    Fingerprint key;           // running fingerprint; see KlondikeRules::refreshFingerprint

    int top(int column) const { return columns[column][lengths[column] - 1]; }
    bool operator==(const KlondikeState&) const = default;
};

struct KlondikeMove {
    enum class Kind : std::uint8_t {
        TalonToFoundation,  // from = talon index
        TalonToColumn,      // from = talon index, to = column
        ColumnToFoundation, // from = column
        ColumnToColumn,     // from, to = columns, count = cards moved
        FoundationToColumn  // from = suit, to = column
    };
    Kind kind = Kind::ColumnToFoundation;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
};

class KlondikeRules {
public:
    using State = KlondikeState;
    using Move = KlondikeMove;

    // `permutation` must be a permutation of 0..51 (the caller checks); `draw` is 1 or 3.
    KlondikeRules(const std::vector<int>& permutation, int draw);

    // The deal as Cardora makes it: the permutation stacked on the stock (last entry on top),
    // column c receiving c + 1 cards from the stock's top, only each column's top card face up.
    State start() const { return _start; }
    int talonCard(int index) const { return _talonCards[index]; }

    // Recomputes the running fingerprint of a position built by hand rather than reached by
    // moves (normalize does it too).
    void refreshFingerprint(State& state) const;

    void normalize(State& state) const;
    void apply(State& state, const Move& move) const;
    void generateMoves(const State& state, std::vector<Move>& moves) const;
    // Won, or certain to be: with the talon gone and every card face up, the lowest card left is
    // always a column top whose foundation is ready, so the rest plays out.
    bool isWon(const State& state) const;
    Fingerprint fingerprint(const State& state) const;
    int score(const State& state) const;
    // One scoring style only (see the other games): every weighting tried wins the same deals.
    static constexpr int kStyles = 1;
    // The share of the time limit the best-first search gets; the rest goes to the proof, which
    // is where Klondike spends its time.
    static constexpr double kBestFirstShare = 0.3;
    void setStyle(int) {}

    // Replays `path` from `start` and returns it in the driver's terms (foundations 0-3,
    // columns 4-10, stock clicks), automatic moves and the final play-out included.
    std::vector<DriverMove> transcribe(State start, const std::vector<Move>& path) const;

    // One stock click: draws, or turns the waste over when the stock is empty. False (nothing
    // changed) when stock and waste are both empty.
    bool click(State& state) const;
    // The waste's top card as a talon index, or -1.
    static int wasteTop(const State& state);

private:
    struct Recorder;
    void applyMove(State& state, const Move& move, Recorder* recorder) const;
    void playSafeMoves(State& state, Recorder* recorder) const;
    void bringToWaste(State& state, int talonIndex, Recorder* recorder) const;
    void takeFromTalon(State& state, int talonIndex) const;
    int nextPosition(std::uint32_t talon, int position) const;
    std::uint32_t reachableTalon(const State& state) const;

    int _draw;
    std::array<std::uint8_t, State::kTalonSize> _talonCards{};
    std::array<std::int8_t, kPackSize> _talonIndex{}; // card -> talon index, or -1
    State _start;
};

} // namespace Cardora::Solver

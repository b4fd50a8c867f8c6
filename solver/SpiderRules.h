#pragma once

// Spider under Cardora's rules, in the solver's compact form: ten columns, a stock of five
// deals of ten, eight foundation slots for completed runs. A column accepts any card when
// empty, otherwise a card one rank lower in any suit; only a run of one suit and falling ranks
// from the top may be dragged. The stock deals one card onto every column, and only while no
// column is empty. A king-to-ace run of one suit on top of a column leaves the table at once
// (checked on the column that received cards). Cards never come back from the foundations.
//
// Suits follow the suit mode: four suits, two (spades and hearts) or one. Cards with the same
// suit and rank are interchangeable, so positions are compared by suit and rank only.

#include "solver/Cards.h"
#include "solver/Fingerprint.h"
#include "solver/SolverTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Cardora::Solver {

struct SpiderState {
    static constexpr int kColumns = 10;
    static constexpr int kCards = 104;
    static constexpr int kDeals = 5;

    std::array<std::uint8_t, kCards> cards{}; // card numbers, column after column, bottom first
    std::array<std::uint8_t, kColumns> lengths{};
    std::array<std::uint8_t, kColumns> faceDown{}; // the lowest faceDown[c] cards are hidden
    std::uint8_t dealsLeft = kDeals;
    std::uint8_t completed = 0;

    int begin(int column) const {
        int offset = 0;
        for (int c = 0; c < column; ++c) {
            offset += lengths[c];
        }
        return offset;
    }
    bool operator==(const SpiderState&) const = default;
};

struct SpiderMove {
    enum class Kind : std::uint8_t {
        Run, // from, to = columns, count = cards moved
        Deal
    };
    Kind kind = Kind::Run;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t count = 1;
};

class SpiderRules {
public:
    using State = SpiderState;
    using Move = SpiderMove;

    // `permutation` must be a permutation of 0..103 (the caller checks); `suits` is 1, 2 or 4.
    SpiderRules(const std::vector<int>& permutation, int suits);

    // The deal as Cardora makes it: the permutation stacked on the stock (last entry on top),
    // six cards to each of columns 0-3 and five to columns 4-9, only the top cards face up; the
    // stock keeps the first fifty entries.
    State start() const { return _start; }

    void normalize(State& state) const;
    void apply(State& state, const Move& move) const;
    void generateMoves(const State& state, std::vector<Move>& moves) const;
    // Only the moves that build: whole runs onto cards of their own suit, or onto any fitting
    // card or an empty column when that frees or turns up the card beneath. Leaves out moves a
    // win may need, so a search using it proves nothing by running dry.
    void generateFocusedMoves(const State& state, std::vector<Move>& moves) const;
    bool isWon(const State& state) const { return state.completed == 8; }
    Fingerprint fingerprint(const State& state) const;
    int score(const State& state) const;

    // Weights of the score; a style is one set of them. Searches run the styles in turn, since
    // each one wins deals the others take long over.
    struct Weights {
        int remaining;
        int hidden;
        int rankBreak;
        int suitBreak;
        int emptyColumn;
        int dealLeft;
    };
    static constexpr int kStyles = 8;
    // The share of the time limit the best-first searches get; the rest goes to the proof.
    static constexpr double kBestFirstShare = 0.9;
    void setStyle(int style);

    // Replays `path` and returns it in the driver's terms (columns are piles 8-17).
    std::vector<DriverMove> transcribe(State start, const std::vector<Move>& path) const;

    // Suit (in the suit mode) and rank of a card number, as one byte: suit * 13 + rank - 1.
    int kind(int card) const { return _kinds[card]; }

private:
    int runLength(const State& state, int column, int begin) const;
    void moveRun(State& state, int from, int to, int count) const;
    void completeRun(State& state, int column) const;
    bool uncoversPlace(const State& state, const std::array<int, State::kColumns>& begins,
                       int column, int run) const;

    Weights _weights{1, 3, 4, 4, 10, 30};
    std::array<std::uint8_t, State::kCards> _kinds{};
    std::array<std::array<std::uint8_t, State::kColumns>, State::kDeals> _stock{};
    State _start;
};

} // namespace Cardora::Solver

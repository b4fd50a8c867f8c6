#include "solver/FreecellRules.h"

#include "solver/DealNumbers.h"

#include <algorithm>

namespace Cardora::Solver {

namespace {

constexpr int kColumnDeck = 4; // columns are piles 4-11 of the driver
constexpr int kCellDeck = 12;  // the free cells in play follow them
constexpr std::uint64_t kFingerprintDomain = 0xF7EECE11ULL;

bool fitsFoundation(const FreecellState& state, int card) {
    return state.foundations[kPack.suit[card]] + 1 == kPack.rank[card];
}

// Playing a card to its foundation at once is safe when both cards of the other colour one rank
// lower are already there. Those are the only cards that could ever be built on it, and they
// never leave a foundation, so the card can no longer serve as a base. Any winning line from
// the position with the card still out can then be replayed without its moves: its place (a
// free cell, a column, an emptied column) is only ever more room, the capacity (f + 1) x 2^c
// never shrinks, and a run that carried it as its top card is still a valid, shorter run.
bool isSafeToFoundation(const FreecellState& state, int card) {
    const int suit = kPack.suit[card];
    const int rank = kPack.rank[card];
    return fitsFoundation(state, card) && state.foundations[suit ^ 1] >= rank - 1 &&
           state.foundations[suit ^ 3] >= rank - 1;
}

void pushCard(FreecellState& state, int column, int card) {
    state.columns[column][state.lengths[column]++] = static_cast<std::uint8_t>(card);
}

int popCard(FreecellState& state, int column) {
    return state.columns[column][--state.lengths[column]];
}

} // namespace

// Collects the driver's moves while a solution is replayed. Foundations are piles 0-3; an ace
// goes to the lowest empty one, and since Freecell cards never leave a foundation each suit
// keeps the pile its ace opened.
struct FreecellRules::Recorder {
    std::vector<DriverMove> moves;
    std::array<int, kSuits> pileOfSuit{-1, -1, -1, -1};
    int openedPiles = 0;

    int foundationPile(int card) {
        int& pile = pileOfSuit[kPack.suit[card]];
        if (pile < 0) {
            pile = openedPiles++;
        }
        return pile;
    }
    void drag(int card, int deck) { moves.push_back(DriverMove::drag(card, deck)); }
};

FreecellRules::FreecellRules(int cells) : _cells(std::clamp(cells, 1, State::kMaxCells)) {}

bool FreecellRules::deal(const std::vector<int>& permutation, State& state) {
    if (!isPermutation(permutation, kPackSize)) {
        return false;
    }
    state = State{};
    int stockTop = kPackSize - 1;
    while (stockTop >= 0) {
        for (int column = 0; column < State::kColumns && stockTop >= 0; ++column) {
            const int height = column < 4 ? 7 : 6;
            if (state.lengths[column] < height) {
                pushCard(state, column, permutation[stockTop--]);
            }
        }
    }
    return true;
}

int FreecellRules::runLength(const State& state, int column) const {
    const int length = state.lengths[column];
    int run = length > 0 ? 1 : 0;
    while (run < length && canBuildAlternating(state.columns[column][length - run],
                                               state.columns[column][length - run - 1])) {
        ++run;
    }
    return run;
}

int FreecellRules::firstEmptyCell(const State& state) const {
    for (int cell = 0; cell < _cells; ++cell) {
        if (state.cells[cell] == kNoCard) {
            return cell;
        }
    }
    return -1;
}

// An empty target column is among the empty columns counted here: Cardora counts it.
int FreecellRules::moveCapacity(const State& state) const {
    int freeCells = 0;
    for (int cell = 0; cell < _cells; ++cell) {
        freeCells += state.cells[cell] == kNoCard ? 1 : 0;
    }
    int emptyColumns = 0;
    for (int column = 0; column < State::kColumns; ++column) {
        emptyColumns += state.lengths[column] == 0 ? 1 : 0;
    }
    return (freeCells + 1) << emptyColumns;
}

void FreecellRules::playSafeMoves(State& state, Recorder* recorder) const {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int column = 0; column < State::kColumns; ++column) {
            while (state.lengths[column] > 0 && isSafeToFoundation(state, state.top(column))) {
                const int card = popCard(state, column);
                ++state.foundations[kPack.suit[card]];
                if (recorder) {
                    recorder->drag(card, recorder->foundationPile(card));
                }
                moved = true;
            }
        }
        for (int cell = 0; cell < _cells; ++cell) {
            const int card = state.cells[cell];
            if (card != kNoCard && isSafeToFoundation(state, card)) {
                state.cells[cell] = kNoCard;
                ++state.foundations[kPack.suit[card]];
                if (recorder) {
                    recorder->drag(card, recorder->foundationPile(card));
                }
                moved = true;
            }
        }
    }
}

void FreecellRules::normalize(State& state) const {
    playSafeMoves(state, nullptr);
}

void FreecellRules::apply(State& state, const Move& move) const {
    applyMove(state, move, nullptr);
}

void FreecellRules::applyMove(State& state, const Move& move, Recorder* recorder) const {
    int card = kNoCard;
    int deck = 0;
    switch (move.kind) {
    case Move::Kind::ColumnToFoundation:
        card = popCard(state, move.from);
        ++state.foundations[kPack.suit[card]];
        deck = recorder ? recorder->foundationPile(card) : 0;
        break;
    case Move::Kind::CellToFoundation:
        card = state.cells[move.from];
        state.cells[move.from] = kNoCard;
        ++state.foundations[kPack.suit[card]];
        deck = recorder ? recorder->foundationPile(card) : 0;
        break;
    case Move::Kind::ColumnToCell:
        card = popCard(state, move.from);
        state.cells[move.to] = static_cast<std::uint8_t>(card);
        deck = kCellDeck + move.to;
        break;
    case Move::Kind::CellToColumn:
        card = state.cells[move.from];
        state.cells[move.from] = kNoCard;
        pushCard(state, move.to, card);
        deck = kColumnDeck + move.to;
        break;
    case Move::Kind::ColumnToColumn: {
        const int fromLength = state.lengths[move.from];
        const int first = fromLength - move.count;
        card = state.columns[move.from][first];
        for (int i = first; i < fromLength; ++i) {
            pushCard(state, move.to, state.columns[move.from][i]);
        }
        state.lengths[move.from] = static_cast<std::uint8_t>(first);
        deck = kColumnDeck + move.to;
        break;
    }
    }
    if (recorder) {
        recorder->drag(card, deck);
    }
    playSafeMoves(state, recorder);
}

// Reductions, each leaving out only moves whose result the search reaches anyway:
// - empty columns are interchangeable, so only the first empty column is tried as a target,
//   and moving a whole column into an empty one (an identical position) is never tried;
// - free cells are interchangeable, so a card goes only to the first empty cell, and a card is
//   never moved from one cell to another;
// - foundation moves that are safe were already played by playSafeMoves.
void FreecellRules::generateMoves(const State& state, std::vector<Move>& moves) const {
    using Kind = Move::Kind;
    int firstEmptyColumn = -1;
    for (int column = 0; column < State::kColumns; ++column) {
        if (state.lengths[column] == 0) {
            firstEmptyColumn = column;
            break;
        }
    }
    const int emptyCell = firstEmptyCell(state);
    const int capacity = moveCapacity(state);

    for (int column = 0; column < State::kColumns; ++column) {
        if (state.lengths[column] > 0 && fitsFoundation(state, state.top(column))) {
            moves.push_back({Kind::ColumnToFoundation, static_cast<std::uint8_t>(column), 0, 1});
        }
    }
    for (int cell = 0; cell < _cells; ++cell) {
        const int card = state.cells[cell];
        if (card == kNoCard) {
            continue;
        }
        if (fitsFoundation(state, card)) {
            moves.push_back({Kind::CellToFoundation, static_cast<std::uint8_t>(cell), 0, 1});
        }
        for (int column = 0; column < State::kColumns; ++column) {
            const bool fits = state.lengths[column] == 0
                                  ? column == firstEmptyColumn
                                  : canBuildAlternating(card, state.top(column));
            if (fits) {
                moves.push_back({Kind::CellToColumn, static_cast<std::uint8_t>(cell),
                                 static_cast<std::uint8_t>(column), 1});
            }
        }
    }
    for (int from = 0; from < State::kColumns; ++from) {
        const int fromLength = state.lengths[from];
        if (fromLength == 0) {
            continue;
        }
        const int run = runLength(state, from);
        const int topRank = kPack.rank[state.top(from)];
        for (int to = 0; to < State::kColumns; ++to) {
            if (to == from) {
                continue;
            }
            if (state.lengths[to] == 0) {
                if (to != firstEmptyColumn) {
                    continue;
                }
                const int most = std::min(run, capacity);
                for (int count = 1; count <= most; ++count) {
                    if (count != fromLength) {
                        moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                                         static_cast<std::uint8_t>(to),
                                         static_cast<std::uint8_t>(count)});
                    }
                }
                continue;
            }
            const int target = state.top(to);
            const int count = kPack.rank[target] - topRank;
            if (count >= 1 && count <= run && count <= capacity &&
                canBuildAlternating(state.columns[from][fromLength - count], target)) {
                moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count)});
            }
        }
    }
    if (emptyCell >= 0) {
        for (int column = 0; column < State::kColumns; ++column) {
            if (state.lengths[column] > 0) {
                moves.push_back({Kind::ColumnToCell, static_cast<std::uint8_t>(column),
                                 static_cast<std::uint8_t>(emptyCell), 1});
            }
        }
    }
}

// Once every column is one run of alternating colours falling from its bottom, each column's
// top is its lowest card, so the lowest card off the foundations is a column top or a cell card
// whose foundation is ready (every lower card of its suit is home): it goes up, and so on to
// the end. Such a position is as good as won.
bool FreecellRules::isWon(const State& state) const {
    for (int column = 0; column < State::kColumns; ++column) {
        const int length = state.lengths[column];
        for (int i = 1; i < length; ++i) {
            if (!canBuildAlternating(state.columns[column][i], state.columns[column][i - 1])) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Random keys for "card c lies on b": b a card, kBottom for the bottom of a column, kInCell.
constexpr int kBottom = kPackSize;
constexpr int kInCell = kPackSize + 1;

const std::array<std::array<Fingerprint, kPackSize + 2>, kPackSize>& placementKeys() {
    static const auto keys = [] {
        std::array<std::array<Fingerprint, kPackSize + 2>, kPackSize> table{};
        std::uint64_t seed = kFingerprintDomain;
        for (auto& row : table) {
            for (Fingerprint& key : row) {
                key.high = mix64(seed += 0x9E3779B97F4A7C15ULL);
                key.low = mix64(seed += 0x9E3779B97F4A7C15ULL);
            }
        }
        return table;
    }();
    return keys;
}

} // namespace

// Every card not on a foundation is described by what it lies on: another card, the bottom of
// a column, or a free cell. That set of placements is the position with the order of the
// columns and of the cells forgotten (and foundations hold exactly the cards found nowhere
// else), so the fingerprint is the exclusive or of one random 128-bit key per placement. Two
// different positions differ in at least one placement, so their fingerprints differ unless a
// non-empty set of independent random keys cancels out: a chance of 2^-128.
Fingerprint FreecellRules::fingerprint(const State& state) const {
    const auto& keys = placementKeys();
    Fingerprint key{};
    const auto place = [&](int card, int below) {
        key.high ^= keys[card][below].high;
        key.low ^= keys[card][below].low;
    };
    for (int column = 0; column < State::kColumns; ++column) {
        int below = kBottom;
        for (int i = 0; i < state.lengths[column]; ++i) {
            place(state.columns[column][i], below);
            below = state.columns[column][i];
        }
    }
    for (int cell = 0; cell < _cells; ++cell) {
        if (state.cells[cell] != kNoCard) {
            place(state.cells[cell], kInCell);
        }
    }
    return key;
}

namespace {

constexpr std::array<FreecellRules::Weights, FreecellRules::kStyles> kStyleWeights{{
    {4, 4, 2, 3, 2, 4},
    {4, 3, 1, 3, 2, 6},
}};

} // namespace

void FreecellRules::setStyle(int style) {
    _weights = kStyleWeights[std::clamp(style, 0, kStyles - 1)];
}

// Lower is better. Besides the cards still out, it counts what stands between the foundations
// and their next cards: cards lying above a lower card of their column (each must move before
// that card can go up), breaks in the columns' runs, the cards above each suit's next card,
// and occupied cells; empty columns earn a bonus.
int FreecellRules::score(const State& state) const {
    int out = kPackSize;
    for (std::uint8_t count : state.foundations) {
        out -= count;
    }
    int buried = 0;
    int breaks = 0;
    int aboveNext = 0;
    int emptyColumns = 0;
    for (int column = 0; column < State::kColumns; ++column) {
        const int length = state.lengths[column];
        const std::uint8_t* cards = state.columns[column].data();
        if (length == 0) {
            ++emptyColumns;
            continue;
        }
        int lowest = kPack.rank[cards[0]];
        for (int i = 0; i < length; ++i) {
            const int card = cards[i];
            const int rank = kPack.rank[card];
            if (i > 0) {
                if (rank > lowest) {
                    ++buried;
                } else if (!canBuildAlternating(card, cards[i - 1])) {
                    ++breaks;
                }
                lowest = std::min(lowest, rank);
            }
            if (state.foundations[kPack.suit[card]] + 1 == rank) {
                aboveNext += length - 1 - i;
            }
        }
    }
    int usedCells = 0;
    for (int cell = 0; cell < _cells; ++cell) {
        usedCells += state.cells[cell] != kNoCard ? 1 : 0;
    }
    const Weights& w = _weights;
    return w.out * out + w.buried * buried + w.breaks * breaks + w.aboveNext * aboveNext +
           w.usedCell * usedCells - w.emptyColumn * emptyColumns;
}

std::vector<DriverMove> FreecellRules::transcribe(State start,
                                                  const std::vector<Move>& path) const {
    Recorder recorder;
    for (int suit = 0; suit < kSuits; ++suit) {
        if (start.foundations[suit] > 0) {
            recorder.pileOfSuit[suit] = recorder.openedPiles++;
        }
    }
    playSafeMoves(start, &recorder);
    for (const Move& move : path) {
        applyMove(start, move, &recorder);
    }
    // The play-out of a won position (see isWon): the lowest card left goes up each time.
    for (;;) {
        int bestRank = kRanksPerSuit + 1;
        Move best{};
        for (int column = 0; column < State::kColumns; ++column) {
            if (start.lengths[column] > 0 && fitsFoundation(start, start.top(column)) &&
                kPack.rank[start.top(column)] < bestRank) {
                bestRank = kPack.rank[start.top(column)];
                best = {Move::Kind::ColumnToFoundation, static_cast<std::uint8_t>(column), 0, 1};
            }
        }
        for (int cell = 0; cell < _cells; ++cell) {
            const int card = start.cells[cell];
            if (card != kNoCard && fitsFoundation(start, card) && kPack.rank[card] < bestRank) {
                bestRank = kPack.rank[card];
                best = {Move::Kind::CellToFoundation, static_cast<std::uint8_t>(cell), 0, 1};
            }
        }
        if (bestRank > kRanksPerSuit) {
            break;
        }
        applyMove(start, best, &recorder);
    }
    return std::move(recorder.moves);
}

} // namespace Cardora::Solver

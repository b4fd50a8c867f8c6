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

// The eager rule of a style also plays a card whose opposite colour is home up to two ranks
// below it and whose partner suit up to three: usually right, but not always, so only the
// quick phase uses it.
bool FreecellRules::goesUp(const State& state, int card) const {
    if (isSafeToFoundation(state, card)) {
        return true;
    }
    if (!_eager || !fitsFoundation(state, card)) {
        return false;
    }
    const int suit = kPack.suit[card];
    const int rank = kPack.rank[card];
    return state.foundations[suit ^ 1] >= rank - 2 && state.foundations[suit ^ 3] >= rank - 2 &&
           state.foundations[suit ^ 2] >= rank - 3;
}

void FreecellRules::playSafeMoves(State& state, Recorder* recorder) const {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int column = 0; column < State::kColumns; ++column) {
            while (state.lengths[column] > 0 && goesUp(state, state.top(column))) {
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
            if (card != kNoCard && goesUp(state, card)) {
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

void FreecellRules::applyToNormal(State& state, const Move& move) const {
    switch (move.kind) {
    case Move::Kind::ColumnToFoundation:
    case Move::Kind::CellToFoundation:
        applyMove(state, move, nullptr); // a foundation grew: any card may have become safe
        return;
    case Move::Kind::CellToColumn:
        applyMove(state, move, nullptr, false); // nothing uncovered, no foundation changed
        return;
    case Move::Kind::ColumnToCell:
    case Move::Kind::ColumnToColumn:
        break;
    }
    applyMove(state, move, nullptr, false);
    if (state.lengths[move.from] > 0 && goesUp(state, state.top(move.from))) {
        playSafeMoves(state, nullptr);
    }
}

void FreecellRules::applyMove(State& state, const Move& move, Recorder* recorder) const {
    applyMove(state, move, recorder, true);
}

void FreecellRules::applyMove(State& state, const Move& move, Recorder* recorder,
                              bool playSafe) const {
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
    if (playSafe) {
        playSafeMoves(state, recorder);
    }
}

// Reductions, each leaving out only moves whose result the search reaches anyway:
// - empty columns are interchangeable, so only the first empty column is tried as a target,
//   and moving a whole column into an empty one (an identical position) is never tried;
// - free cells are interchangeable, so a card goes only to the first empty cell, and a card is
//   never moved from one cell to another;
// - foundation moves that are safe were already played by playSafeMoves.
void FreecellRules::generateMoves(const State& state, std::vector<Move>& moves) const {
    collectMoves(state, moves, false);
}

void FreecellRules::generateFocusedMoves(const State& state, std::vector<Move>& moves) const {
    collectMoves(state, moves, true);
}

void FreecellRules::collectMoves(const State& state, std::vector<Move>& moves, bool focused) const {
    using Kind = Move::Kind;
    int firstEmptyColumn = -1;
    std::array<int, State::kColumns> runs{};
    for (int column = State::kColumns - 1; column >= 0; --column) {
        if (state.lengths[column] == 0) {
            firstEmptyColumn = column;
        }
        runs[column] = runLength(state, column);
    }
    const int emptyCell = firstEmptyCell(state);
    const int capacity = moveCapacity(state);

    for (int column = 0; column < State::kColumns; ++column) {
        if (state.lengths[column] > 0 && fitsFoundation(state, state.top(column))) {
            moves.push_back({Kind::ColumnToFoundation, static_cast<std::uint8_t>(column), 0, 1});
        }
    }
    // Onto a non-empty column only the one card of each suit of the other colour, one rank
    // below its top, can go: each is looked up among the cells and the runs instead of trying
    // every pair.
    std::array<std::uint8_t, kPackSize> cellOf;
    std::array<std::uint8_t, kPackSize> runColumn;
    cellOf.fill(kNoCard);
    runColumn.fill(kNoCard);
    const std::size_t firstCellMove = moves.size();
    for (int cell = 0; cell < _cells; ++cell) {
        const int card = state.cells[cell];
        if (card == kNoCard) {
            continue;
        }
        cellOf[card] = static_cast<std::uint8_t>(cell);
        if (fitsFoundation(state, card)) {
            moves.push_back({Kind::CellToFoundation, static_cast<std::uint8_t>(cell), 0, 1});
        }
        if (firstEmptyColumn >= 0) {
            moves.push_back({Kind::CellToColumn, static_cast<std::uint8_t>(cell),
                             static_cast<std::uint8_t>(firstEmptyColumn), 1});
        }
    }
    for (int column = 0; column < State::kColumns; ++column) {
        for (int i = state.lengths[column] - runs[column]; i < state.lengths[column]; ++i) {
            runColumn[state.columns[column][i]] = static_cast<std::uint8_t>(column);
        }
    }
    std::size_t firstColumnMove = moves.size();
    for (int to = 0; to < State::kColumns; ++to) {
        if (state.lengths[to] == 0) {
            continue;
        }
        const int target = state.top(to);
        const int rank = kPack.rank[target];
        if (rank == 1) {
            continue;
        }
        for (int suit : {kPack.suit[target] ^ 1, kPack.suit[target] ^ 3}) {
            const int card = cardOf(suit, rank - 1);
            if (cellOf[card] != kNoCard) {
                moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(firstColumnMove++),
                             {Kind::CellToColumn, cellOf[card], static_cast<std::uint8_t>(to), 1});
                continue;
            }
            const int from = runColumn[card];
            if (from == kNoCard) {
                continue;
            }
            const int fromLength = state.lengths[from];
            const int count = rank - kPack.rank[state.top(from)];
            if (count <= capacity &&
                !(focused && count < runs[from] &&
                  !fitsFoundation(state, state.columns[from][fromLength - count - 1]))) {
                moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count)});
            }
        }
    }
    if (firstEmptyColumn >= 0) {
        for (int from = 0; from < State::kColumns; ++from) {
            const int fromLength = state.lengths[from];
            const int most = std::min(runs[from], capacity);
            for (int count = focused ? most : 1; count <= most; ++count) {
                if (count != fromLength) {
                    moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                                     static_cast<std::uint8_t>(firstEmptyColumn),
                                     static_cast<std::uint8_t>(count)});
                }
            }
        }
    }
    // Pile by pile, as the searches' ties were always broken.
    std::sort(moves.begin() + static_cast<std::ptrdiff_t>(firstCellMove),
              moves.begin() + static_cast<std::ptrdiff_t>(firstColumnMove),
              [](const Move& a, const Move& b) {
                  const bool aUp = a.kind == Kind::CellToFoundation;
                  const bool bUp = b.kind == Kind::CellToFoundation;
                  return a.from != b.from ? a.from < b.from : aUp != bUp ? aUp : a.to < b.to;
              });
    std::sort(moves.begin() + static_cast<std::ptrdiff_t>(firstColumnMove), moves.end(),
              [](const Move& a, const Move& b) {
                  return a.from != b.from ? a.from < b.from
                         : a.to != b.to   ? a.to < b.to
                                          : a.count < b.count;
              });
    if (emptyCell >= 0) {
        for (int column = 0; column < State::kColumns; ++column) {
            if (state.lengths[column] > 0 &&
                !(focused && runs[column] > 1 &&
                  !fitsFoundation(state, state.columns[column][state.lengths[column] - 2]))) {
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

// Cards only ever leave or join a pile at its top, and one move (with the safe moves after it)
// never both takes from and adds to the same column, so a column whose length is unchanged is
// unchanged, and of one whose length changed only the cards past the shorter length differ.
Fingerprint FreecellRules::childFingerprint(const State& parent, const Fingerprint& parentPrint,
                                            const State& child) const {
    const auto& keys = placementKeys();
    Fingerprint key = parentPrint;
    const auto place = [&](int card, int below) {
        key.high ^= keys[card][below].high;
        key.low ^= keys[card][below].low;
    };
    for (int column = 0; column < State::kColumns; ++column) {
        const int before = parent.lengths[column];
        const int after = child.lengths[column];
        if (before == after) {
            continue;
        }
        const State& longer = before > after ? parent : child;
        const auto& cards = longer.columns[column];
        for (int i = std::min(before, after); i < std::max(before, after); ++i) {
            place(cards[i], i == 0 ? kBottom : cards[i - 1]);
        }
    }
    for (int cell = 0; cell < _cells; ++cell) {
        if (parent.cells[cell] != child.cells[cell]) {
            if (parent.cells[cell] != kNoCard) {
                place(parent.cells[cell], kInCell);
            }
            if (child.cells[cell] != kNoCard) {
                place(child.cells[cell], kInCell);
            }
        }
    }
    return key;
}

namespace {

constexpr std::array<FreecellRules::Weights, FreecellRules::kStyles> kStyleWeights{{
    {4, 4, 2, 1, 3, 4},
    {4, 4, 2, 0, 2, 4},
    {4, 4, 2, 3, 2, 4},
}};

} // namespace

void FreecellRules::setStyle(int style) {
    _weights = kStyleWeights[std::clamp(style, 0, kStyles - 1)];
    _eager = style == 0;
}

namespace {

// The next card of each suit's foundation, marked.
std::array<std::uint8_t, kPackSize> nextCards(const FreecellState& state) {
    std::array<std::uint8_t, kPackSize> isNext{};
    for (int suit = 0; suit < kSuits; ++suit) {
        if (state.foundations[suit] < kRanksPerSuit) {
            isNext[cardOf(suit, state.foundations[suit] + 1)] = 1;
        }
    }
    return isNext;
}

} // namespace

// One column's part of the score: everything that depends on the column alone, given the
// foundations.
int FreecellRules::columnScore(const State& state, int column,
                               const std::array<std::uint8_t, kPackSize>& isNext) const {
    const Weights& w = _weights;
    const int length = state.lengths[column];
    const std::uint8_t* cards = state.columns[column].data();
    if (length == 0) {
        return -w.emptyColumn;
    }
    int buried = 0;
    int breaks = 0;
    int lowest = kPack.rank[cards[0]];
    int aboveNext = isNext[cards[0]] * (length - 1);
    for (int i = 1; i < length; ++i) {
        const int card = cards[i];
        const int rank = kPack.rank[card];
        const bool above = rank > lowest;
        buried += above ? 1 : 0;
        breaks += !above && !canBuildAlternating(card, cards[i - 1]) ? 1 : 0;
        lowest = std::min(lowest, rank);
        aboveNext += isNext[card] * (length - 1 - i);
    }
    return w.buried * buried + w.breaks * breaks + w.aboveNext * aboveNext;
}

int FreecellRules::usedCellCount(const State& state) const {
    int used = 0;
    for (int cell = 0; cell < _cells; ++cell) {
        used += state.cells[cell] != kNoCard ? 1 : 0;
    }
    return used;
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
    const std::array<std::uint8_t, kPackSize> isNext = nextCards(state);
    int total = _weights.out * out + _weights.usedCell * usedCellCount(state);
    for (int column = 0; column < State::kColumns; ++column) {
        total += columnScore(state, column, isNext);
    }
    return total;
}

// While the foundations stay, only the columns the move changed (see childFingerprint) and the
// cells change their parts.
int FreecellRules::childScore(const State& parent, int parentScore, const State& child) const {
    if (parent.foundations != child.foundations) {
        return score(child);
    }
    const std::array<std::uint8_t, kPackSize> isNext = nextCards(child);
    int total = parentScore + _weights.usedCell * (usedCellCount(child) - usedCellCount(parent));
    for (int column = 0; column < State::kColumns; ++column) {
        if (parent.lengths[column] != child.lengths[column]) {
            total += columnScore(child, column, isNext) - columnScore(parent, column, isNext);
        }
    }
    return total;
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

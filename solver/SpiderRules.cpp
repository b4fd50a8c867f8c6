#include "solver/SpiderRules.h"

#include <algorithm>
#include <cstring>

namespace Cardora::Solver {

namespace {

constexpr int kColumnDeck = 8; // columns are piles 8-17 of the driver
constexpr std::uint64_t kColumnDomain = 0x5B1DE5C0ULL;
constexpr std::uint64_t kFingerprintDomain = 0x5B1DE5C1ULL;

int kindRank(int kind) {
    return kind % kRanksPerSuit + 1;
}
int kindSuit(int kind) {
    return kind / kRanksPerSuit;
}

// True when `upper` may lie on `lower` inside a draggable run: same suit, one rank lower.
bool continuesRun(int upper, int lower) {
    return kindSuit(upper) == kindSuit(lower) && kindRank(upper) + 1 == kindRank(lower);
}

int totalCards(const SpiderState& state) {
    int total = 0;
    for (std::uint8_t length : state.lengths) {
        total += length;
    }
    return total;
}

void reveal(SpiderState& state, int column) {
    if (state.lengths[column] > 0 && state.faceDown[column] >= state.lengths[column]) {
        state.faceDown[column] = static_cast<std::uint8_t>(state.lengths[column] - 1);
    }
}

void pushCard(SpiderState& state, int column, int card) {
    const int at = state.begin(column) + state.lengths[column];
    const int total = totalCards(state);
    std::uint8_t* cards = state.cards.data();
    std::memmove(cards + at + 1, cards + at, static_cast<std::size_t>(total - at));
    state.cards[at] = static_cast<std::uint8_t>(card);
    ++state.lengths[column];
}

// Removes the top `count` cards of a column (they must be there).
void dropTop(SpiderState& state, int column, int count) {
    const int end = state.begin(column) + state.lengths[column];
    const int total = totalCards(state);
    std::uint8_t* cards = state.cards.data();
    std::memmove(cards + end - count, cards + end, static_cast<std::size_t>(total - end));
    state.lengths[column] = static_cast<std::uint8_t>(state.lengths[column] - count);
}

} // namespace

SpiderRules::SpiderRules(const std::vector<int>& permutation, int suits) {
    for (int card = 0; card < State::kCards; ++card) {
        const int packSuit = card / kRanksPerSuit;
        const int suit = suits == 4 ? packSuit % 4 : suits == 2 ? packSuit % 2 : 0;
        _kinds[card] = static_cast<std::uint8_t>(suit * kRanksPerSuit + card % kRanksPerSuit);
    }
    int stockTop = State::kCards - 1;
    for (int column = 0; column < State::kColumns; ++column) {
        const int height = column < 4 ? 6 : 5;
        for (int i = 0; i < height; ++i) {
            pushCard(_start, column, permutation[stockTop--]);
        }
        _start.faceDown[column] = static_cast<std::uint8_t>(height - 1);
    }
    for (int deal = 0; deal < State::kDeals; ++deal) {
        for (int column = 0; column < State::kColumns; ++column) {
            _stock[deal][column] = static_cast<std::uint8_t>(permutation[stockTop--]);
        }
    }
}

int SpiderRules::runLength(const State& state, int column, int begin) const {
    const int length = state.lengths[column];
    if (length == 0) {
        return 0;
    }
    int run = 1;
    while (run < length - state.faceDown[column] &&
           continuesRun(_kinds[state.cards[begin + length - run]],
                        _kinds[state.cards[begin + length - run - 1]])) {
        ++run;
    }
    return run;
}

void SpiderRules::completeRun(State& state, int column) const {
    const int length = state.lengths[column];
    if (length < kRanksPerSuit || length - state.faceDown[column] < kRanksPerSuit) {
        return;
    }
    const int begin = state.begin(column);
    const int topKind = _kinds[state.cards[begin + length - 1]];
    if (kindRank(topKind) != 1 || runLength(state, column, begin) < kRanksPerSuit) {
        return;
    }
    dropTop(state, column, kRanksPerSuit);
    ++state.completed;
    reveal(state, column);
}

void SpiderRules::moveRun(State& state, int from, int to, int count) const {
    std::array<std::uint8_t, State::kCards> run{};
    const int first = state.begin(from) + state.lengths[from] - count;
    std::memcpy(run.data(), &state.cards[first], static_cast<std::size_t>(count));
    dropTop(state, from, count);
    for (int i = 0; i < count; ++i) {
        pushCard(state, to, run[i]);
    }
    reveal(state, from);
    completeRun(state, to);
}

void SpiderRules::normalize(State&) const {}

void SpiderRules::apply(State& state, const Move& move) const {
    if (move.kind == Move::Kind::Deal) {
        const int deal = State::kDeals - state.dealsLeft;
        for (int column = 0; column < State::kColumns; ++column) {
            pushCard(state, column, _stock[deal][column]);
            completeRun(state, column);
        }
        --state.dealsLeft;
        return;
    }
    moveRun(state, move.from, move.to, move.count);
}

namespace {

// Where each column starts in the state's card array, and the first empty column (-1: none).
struct ColumnStarts {
    std::array<int, SpiderState::kColumns> begins{};
    int firstEmpty = -1;
};

// Both move generators start here: where the columns start, and the deal from the stock as the
// first move when the stock may be dealt (deals remain and no column is empty).
ColumnStarts columnStartsWithDeal(const SpiderState& state, std::vector<SpiderMove>& moves) {
    ColumnStarts starts;
    for (int column = 0, offset = 0; column < SpiderState::kColumns; ++column) {
        starts.begins[column] = offset;
        offset += state.lengths[column];
        if (state.lengths[column] == 0 && starts.firstEmpty < 0) {
            starts.firstEmpty = column;
        }
    }
    if (state.dealsLeft > 0 && starts.firstEmpty < 0) {
        moves.push_back({SpiderMove::Kind::Deal, 0, 0, 0});
    }
    return starts;
}

} // namespace

// Once the stock is empty the columns are interchangeable, so only the first empty column is a
// target and a whole column is never moved into an empty one. While deals remain, every deal
// drops a card on each column by its place, so every empty column is its own target.
void SpiderRules::generateMoves(const State& state, std::vector<Move>& moves) const {
    const ColumnStarts starts = columnStartsWithDeal(state, moves);
    const std::array<int, State::kColumns>& begins = starts.begins;
    const int firstEmpty = starts.firstEmpty;
    for (int from = 0; from < State::kColumns; ++from) {
        const int length = state.lengths[from];
        if (length == 0) {
            continue;
        }
        const int run = runLength(state, from, begins[from]);
        const int topRank = kindRank(_kinds[state.cards[begins[from] + length - 1]]);
        for (int to = 0; to < State::kColumns; ++to) {
            if (to == from) {
                continue;
            }
            if (state.lengths[to] == 0) {
                if (state.dealsLeft == 0 && to != firstEmpty) {
                    continue;
                }
                for (int count = 1; count <= run; ++count) {
                    if (count == length && state.dealsLeft == 0) {
                        continue;
                    }
                    moves.push_back({Move::Kind::Run, static_cast<std::uint8_t>(from),
                                     static_cast<std::uint8_t>(to),
                                     static_cast<std::uint8_t>(count)});
                }
                continue;
            }
            const int targetRank =
                kindRank(_kinds[state.cards[begins[to] + state.lengths[to] - 1]]);
            const int count = targetRank - topRank;
            if (count >= 1 && count <= run) {
                moves.push_back({Move::Kind::Run, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(count)});
            }
        }
    }
}

// Whether lifting the top `run` cards off `column` uncovers a card that another column's whole
// run of the same suit could then be placed on.
bool SpiderRules::uncoversPlace(const State& state, const std::array<int, State::kColumns>& begins,
                                int column, int run) const {
    const int uncovered = _kinds[state.cards[begins[column] + state.lengths[column] - run - 1]];
    for (int other = 0; other < State::kColumns; ++other) {
        const int length = state.lengths[other];
        if (other == column || length == 0) {
            continue;
        }
        const int otherRun = runLength(state, other, begins[other]);
        const int base = _kinds[state.cards[begins[other] + length - otherRun]];
        if (kindSuit(base) == kindSuit(uncovered) && kindRank(base) + 1 == kindRank(uncovered)) {
            return true;
        }
    }
    return false;
}

void SpiderRules::generateFocusedMoves(const State& state, std::vector<Move>& moves) const {
    const ColumnStarts starts = columnStartsWithDeal(state, moves);
    const std::array<int, State::kColumns>& begins = starts.begins;
    const int firstEmpty = starts.firstEmpty;
    for (int from = 0; from < State::kColumns; ++from) {
        const int length = state.lengths[from];
        if (length == 0) {
            continue;
        }
        const int run = runLength(state, from, begins[from]);
        const int base = _kinds[state.cards[begins[from] + length - run]];
        const int topRank = kindRank(_kinds[state.cards[begins[from] + length - 1]]);
        // The run already rests on the next rank up (of another suit, or the run would be
        // longer): moving it elsewhere gains only when the new place is of its own suit.
        const bool restsOnNextRank =
            length > run && length - run - 1 >= state.faceDown[from] &&
            kindRank(_kinds[state.cards[begins[from] + length - run - 1]]) == kindRank(base) + 1;
        for (int to = 0; to < State::kColumns; ++to) {
            if (to == from) {
                continue;
            }
            if (state.lengths[to] == 0) {
                if (to == firstEmpty && run < length &&
                    (!restsOnNextRank || uncoversPlace(state, begins, from, run))) {
                    moves.push_back({Move::Kind::Run, static_cast<std::uint8_t>(from),
                                     static_cast<std::uint8_t>(to),
                                     static_cast<std::uint8_t>(run)});
                }
                continue;
            }
            const int target = _kinds[state.cards[begins[to] + state.lengths[to] - 1]];
            const int count = kindRank(target) - topRank;
            if (count != run) {
                continue;
            }
            if (kindSuit(target) == kindSuit(base) || !restsOnNextRank) {
                moves.push_back({Move::Kind::Run, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(run)});
            }
        }
    }
}

// Columns by suit and rank (face-down cards included, since every card is known); in column
// order while deals remain, as a sorted set of columns once the stock is empty.
Fingerprint SpiderRules::fingerprint(const State& state) const {
    std::array<Fingerprint, State::kColumns> columns{};
    std::array<std::uint8_t, State::kCards + 2> bytes{};
    for (int column = 0, offset = 0; column < State::kColumns; ++column) {
        const int length = state.lengths[column];
        bytes[0] = static_cast<std::uint8_t>(length);
        bytes[1] = state.faceDown[column];
        for (int i = 0; i < length; ++i) {
            bytes[2 + i] = _kinds[state.cards[offset + i]];
        }
        offset += length;
        columns[column] = fingerprintBytes(bytes.data(), length + 2, kColumnDomain);
    }
    if (state.dealsLeft == 0) {
        std::sort(columns.begin(), columns.end(), fingerprintLess);
    }
    FingerprintBuilder builder(kFingerprintDomain);
    builder.add(state.dealsLeft);
    for (const Fingerprint& column : columns) {
        builder.add(column);
    }
    return builder.finish();
}

// Lower is better: cards still to complete, hidden cards, and breaks in the face-up part of the
// columns, against empty columns. The deals still in the stock count against a position, so
// that dealing, which lays ten cards over the runs, does not look like a step back: without
// that the search would try every arrangement of the table before any deal.
namespace {

// The styles differ in how much breaks of rank and of suit, empty columns and the deals left
// weigh. Small changes send the search down very different roads, so a few short searches in
// different styles win far more deals than one long one.
constexpr std::array<SpiderRules::Weights, SpiderRules::kStyles> kStyleWeights{{
    {1, 3, 4, 4, 10, 30},
    {1, 3, 4, 2, 10, 30},
    {1, 3, 5, 4, 10, 20},
    {1, 3, 6, 4, 10, 30},
    {1, 3, 6, 4, 20, 25},
    {1, 3, 6, 5, 10, 30},
    {1, 3, 4, 6, 10, 30},
    {1, 3, 6, 3, 10, 25},
}};

} // namespace

void SpiderRules::setStyle(int style) {
    _weights = kStyleWeights[std::clamp(style, 0, kStyles - 1)];
}

int SpiderRules::score(const State& state) const {
    int hidden = 0;
    int rankBreaks = 0;
    int suitBreaks = 0;
    int empty = 0;
    for (int column = 0, offset = 0; column < State::kColumns; ++column) {
        const int length = state.lengths[column];
        hidden += state.faceDown[column];
        empty += length == 0 ? 1 : 0;
        for (int i = state.faceDown[column]; i + 1 < length; ++i) {
            const int lower = _kinds[state.cards[offset + i]];
            const int upper = _kinds[state.cards[offset + i + 1]];
            if (kindRank(upper) + 1 != kindRank(lower)) {
                ++rankBreaks;
            } else if (kindSuit(upper) != kindSuit(lower)) {
                ++suitBreaks;
            }
        }
        offset += length;
    }
    const int remaining = State::kCards - kRanksPerSuit * state.completed;
    const Weights& w = _weights;
    return w.remaining * remaining + w.hidden * hidden + w.rankBreak * rankBreaks +
           w.suitBreak * suitBreaks - w.emptyColumn * empty + w.dealLeft * state.dealsLeft;
}

std::vector<DriverMove> SpiderRules::transcribe(State start, const std::vector<Move>& path) const {
    std::vector<DriverMove> moves;
    for (const Move& move : path) {
        if (move.kind == Move::Kind::Deal) {
            moves.push_back(DriverMove::stock());
        } else {
            const int card =
                start.cards[start.begin(move.from) + start.lengths[move.from] - move.count];
            moves.push_back(DriverMove::drag(card, kColumnDeck + move.to));
        }
        apply(start, move);
    }
    return moves;
}

} // namespace Cardora::Solver

#include "solver/KlondikeRules.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace Cardora::Solver {

namespace {

constexpr int kColumnDeck = 4; // columns are piles 4-10 of the driver
constexpr std::uint64_t kFingerprintDomain = 0x6C0DD1CEULL;

bool fitsFoundation(const KlondikeState& state, int card) {
    return state.foundations[kPack.suit[card]] + 1 == kPack.rank[card];
}

// Whether a card that is next on its foundation may be sent there at once. With foundation
// cards allowed back onto the columns, "nothing can be built on it" is not enough: a card that
// left a foundation could be built on it. The rule asks that both suits of the other colour
// reach rank - 1 and the other suit of its colour rank - 2. Call L the card, the rank - 1 card
// of its own suit, and all cards below rank r - 1 of the other colour and r - 2 of its colour:
// L is closed under "may be built on" (each of its cards accepts only cards of L) and every
// card of L but the card itself is already on a foundation. Take any winning line from the
// position with the card still out and replay it after the card went up, leaving out every
// move that moves cards of L (anything lying on a card of L is in L). Each remaining move is
// still legal: its run loses at most an L tail, its target is never a card of L, foundations
// hold exactly what the original line needs, columns only become emptier, and the talon is the
// same. The line still ends with every card up, so no win is lost.
bool isSafeToFoundation(const KlondikeState& state, int card) {
    const int suit = kPack.suit[card];
    const int rank = kPack.rank[card];
    return fitsFoundation(state, card) && state.foundations[suit ^ 1] >= rank - 1 &&
           state.foundations[suit ^ 3] >= rank - 1 &&
           state.foundations[sameColourPartner(suit)] >= rank - 2;
}

std::uint32_t below(int position) {
    return (std::uint32_t{1} << position) - 1;
}

constexpr int kBottom = kPackSize;

struct KlondikeKeys {
    // [card][what it lies on: a card, or kBottom][face down]
    std::array<std::array<std::array<Fingerprint, 2>, kPackSize + 1>, kPackSize> placement{};
    std::array<Fingerprint, KlondikeState::kTalonSize> talon{};
    std::array<Fingerprint, KlondikeState::kTalonSize + 1> position{};
};

const KlondikeKeys& keys() {
    static const auto table = [] {
        auto built = std::make_unique<KlondikeKeys>();
        std::uint64_t seed = kFingerprintDomain;
        const auto next = [&seed] {
            const std::uint64_t high = mix64(seed += 0x9E3779B97F4A7C15ULL);
            return Fingerprint{high, mix64(seed += 0x9E3779B97F4A7C15ULL)};
        };
        for (auto& below : built->placement) {
            for (auto& faces : below) {
                faces = {next(), next()};
            }
        }
        for (Fingerprint& key : built->talon) {
            key = next();
        }
        for (Fingerprint& key : built->position) {
            key = next();
        }
        return built;
    }();
    return *table;
}

void toggle(Fingerprint& key, const Fingerprint& part) {
    key.high ^= part.high;
    key.low ^= part.low;
}

// The mutations below keep the state's running fingerprint (KlondikeState::key) in step.

void pushCard(KlondikeState& state, int column, int card) {
    const int length = state.lengths[column];
    const int under = length == 0 ? kBottom : state.columns[column][length - 1];
    toggle(state.key, keys().placement[card][under][0]);
    state.columns[column][state.lengths[column]++] = static_cast<std::uint8_t>(card);
}

int popCard(KlondikeState& state, int column) {
    const int length = --state.lengths[column];
    const int card = state.columns[column][length];
    const int under = length == 0 ? kBottom : state.columns[column][length - 1];
    toggle(state.key, keys().placement[card][under][length < state.faceDown[column] ? 1 : 0]);
    return card;
}

// Moves the top `count` cards of `from` onto `to`: only the run's lowest card changes what it
// lies on.
void moveRun(KlondikeState& state, int from, int to, int count) {
    const int first = state.lengths[from] - count;
    const int card = state.columns[from][first];
    const int under = first == 0 ? kBottom : state.columns[from][first - 1];
    const int onto = state.lengths[to] == 0 ? kBottom : state.columns[to][state.lengths[to] - 1];
    toggle(state.key, keys().placement[card][under][0]);
    toggle(state.key, keys().placement[card][onto][0]);
    std::copy_n(&state.columns[from][first], count, &state.columns[to][state.lengths[to]]);
    state.lengths[to] = static_cast<std::uint8_t>(state.lengths[to] + count);
    state.lengths[from] = static_cast<std::uint8_t>(first);
}

// Turns up the new top card of a column that lost its face-up cards.
void reveal(KlondikeState& state, int column) {
    const int length = state.lengths[column];
    if (length > 0 && state.faceDown[column] >= length) {
        state.faceDown[column] = static_cast<std::uint8_t>(length - 1);
        const int card = state.columns[column][length - 1];
        const int under = length == 1 ? kBottom : state.columns[column][length - 2];
        toggle(state.key, keys().placement[card][under][1]);
        toggle(state.key, keys().placement[card][under][0]);
    }
}

void setPosition(KlondikeState& state, int position) {
    toggle(state.key, keys().position[state.position]);
    state.position = static_cast<std::uint8_t>(position);
    toggle(state.key, keys().position[state.position]);
}

// Keeps the position just above the waste's top card (0 for an empty waste), so that one
// split of the talon into waste and stock has one position.
void settlePosition(KlondikeState& state) {
    const std::uint32_t waste = state.talon & below(state.position);
    setPosition(state, waste == 0 ? 0 : 32 - std::countl_zero(waste));
}

void removeFromTalon(KlondikeState& state, int index) {
    toggle(state.key, keys().talon[index]);
    state.talon &= ~(std::uint32_t{1} << index);
}

} // namespace

// Collects the driver's moves while a solution is replayed. An ace goes to the lowest empty
// foundation pile; a suit keeps its pile until its ace comes back down to a column.
struct KlondikeRules::Recorder {
    std::vector<DriverMove> moves;
    std::array<int, kSuits> pileOfSuit{-1, -1, -1, -1};

    int foundationPile(int card) {
        int& pile = pileOfSuit[kPack.suit[card]];
        if (pile < 0) {
            for (int candidate = 0; candidate < kSuits; ++candidate) {
                if (std::find(pileOfSuit.begin(), pileOfSuit.end(), candidate) ==
                    pileOfSuit.end()) {
                    pile = candidate;
                    break;
                }
            }
        }
        return pile;
    }
    void drag(int card, int deck) { moves.push_back(DriverMove::drag(card, deck)); }
};

KlondikeRules::KlondikeRules(const std::vector<int>& permutation, int draw)
    : _draw(draw == 3 ? 3 : 1) {
    int stockTop = kPackSize - 1;
    for (int column = 0; column < State::kColumns; ++column) {
        for (int i = 0; i <= column; ++i) {
            pushCard(_start, column, permutation[stockTop--]);
        }
        _start.faceDown[column] = static_cast<std::uint8_t>(column);
    }
    _talonIndex.fill(-1);
    for (int i = 0; i < State::kTalonSize; ++i) {
        _talonCards[i] = static_cast<std::uint8_t>(permutation[stockTop--]);
        _talonIndex[_talonCards[i]] = static_cast<std::int8_t>(i);
    }
    _start.talon = below(State::kTalonSize);
    refreshFingerprint(_start);
}

void KlondikeRules::refreshFingerprint(State& state) const {
    const KlondikeKeys& table = keys();
    state.key = {};
    for (int column = 0; column < State::kColumns; ++column) {
        int under = kBottom;
        for (int i = 0; i < state.lengths[column]; ++i) {
            const int card = state.columns[column][i];
            toggle(state.key, table.placement[card][under][i < state.faceDown[column] ? 1 : 0]);
            under = card;
        }
    }
    for (std::uint32_t rest = state.talon; rest != 0; rest &= rest - 1) {
        toggle(state.key, table.talon[std::countr_zero(rest)]);
    }
    toggle(state.key, table.position[state.position]);
}

int KlondikeRules::wasteTop(const State& state) {
    const std::uint32_t waste = state.talon & below(state.position);
    return waste == 0 ? -1 : 31 - std::countl_zero(waste);
}

bool KlondikeRules::click(State& state) const {
    std::uint32_t stock = state.talon & ~below(state.position);
    if (stock == 0) {
        if ((state.talon & below(state.position)) == 0) {
            return false;
        }
        setPosition(state, 0);
        return true;
    }
    int position = state.position;
    for (int drawn = 0; drawn < _draw && stock != 0; ++drawn) {
        position = std::countr_zero(stock) + 1;
        stock &= stock - 1;
    }
    setPosition(state, position);
    return true;
}

// The position after one click: the stock's next one or three cards drawn, or, with the stock
// empty, the waste turned over (position 0).
int KlondikeRules::nextPosition(std::uint32_t talon, int position) const {
    std::uint32_t stock = talon & ~below(position);
    if (stock == 0) {
        return 0;
    }
    for (int drawn = 0; drawn < _draw && stock != 0; ++drawn) {
        position = std::countr_zero(stock) + 1;
        stock &= stock - 1;
    }
    return position;
}

// The talon cards that clicks alone can bring to the top of the waste, as a mask of talon
// indexes. Drawing one card, every card comes round; drawing three, the clicks cycle, so the
// walk stops at a repeated position.
std::uint32_t KlondikeRules::reachableTalon(const State& state) const {
    if (_draw == 1 || state.talon == 0) {
        return state.talon;
    }
    std::uint32_t reached = 0;
    std::uint32_t seenPositions = 0;
    for (int position = state.position; (seenPositions >> position & 1u) == 0;
         position = nextPosition(state.talon, position)) {
        seenPositions |= std::uint32_t{1} << position;
        const std::uint32_t waste = state.talon & below(position);
        if (waste != 0) {
            reached |= std::uint32_t{1} << (31 - std::countl_zero(waste));
        }
    }
    return reached;
}

void KlondikeRules::bringToWaste(State& state, int talonIndex, Recorder* recorder) const {
    // The search only names cards that clicks reach, within two passes through the talon.
    for (int guard = 0; wasteTop(state) != talonIndex && guard < 2 * State::kTalonSize + 2;
         ++guard) {
        click(state);
        if (recorder) {
            recorder->moves.push_back(DriverMove::stock());
        }
    }
}

void KlondikeRules::takeFromTalon(State& state, int talonIndex) const {
    removeFromTalon(state, talonIndex);
    setPosition(state, talonIndex);
    settlePosition(state);
}

void KlondikeRules::playSafeMoves(State& state, Recorder* recorder) const {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int column = 0; column < State::kColumns; ++column) {
            while (state.lengths[column] > 0 && isSafeToFoundation(state, state.top(column))) {
                const int card = popCard(state, column);
                reveal(state, column);
                ++state.foundations[kPack.suit[card]];
                if (recorder) {
                    recorder->drag(card, recorder->foundationPile(card));
                }
                moved = true;
            }
        }
        // With one card per click every talon card can be brought to the waste at any time,
        // for any position, so a safe talon card is as good as a safe column top. With three,
        // removing a card regroups the cards a click shows, so talon cards are never automatic.
        if (_draw != 1) {
            continue;
        }
        for (int suit = 0; suit < kSuits; ++suit) {
            if (state.foundations[suit] == kRanksPerSuit) {
                continue;
            }
            const int card = cardOf(suit, state.foundations[suit] + 1);
            const int index = _talonIndex[card];
            if (index >= 0 && (state.talon >> index & 1u) != 0 && isSafeToFoundation(state, card)) {
                if (recorder) {
                    bringToWaste(state, index, recorder);
                }
                takeFromTalon(state, index);
                ++state.foundations[suit];
                if (recorder) {
                    recorder->drag(card, recorder->foundationPile(card));
                }
                moved = true;
            }
        }
    }
}

void KlondikeRules::normalize(State& state) const {
    refreshFingerprint(state);
    settlePosition(state);
    playSafeMoves(state, nullptr);
}

void KlondikeRules::apply(State& state, const Move& move) const {
    applyMove(state, move, nullptr);
}

void KlondikeRules::applyMove(State& state, const Move& move, Recorder* recorder) const {
    using Kind = Move::Kind;
    int card = kNoCard;
    int deck = 0;
    switch (move.kind) {
    case Kind::TalonToFoundation:
    case Kind::TalonToColumn:
        if (recorder) {
            bringToWaste(state, move.from, recorder);
        }
        card = _talonCards[move.from];
        takeFromTalon(state, move.from);
        if (move.kind == Kind::TalonToFoundation) {
            ++state.foundations[kPack.suit[card]];
            deck = recorder ? recorder->foundationPile(card) : 0;
        } else {
            pushCard(state, move.to, card);
            deck = kColumnDeck + move.to;
        }
        break;
    case Kind::ColumnToFoundation:
        card = popCard(state, move.from);
        reveal(state, move.from);
        ++state.foundations[kPack.suit[card]];
        deck = recorder ? recorder->foundationPile(card) : 0;
        break;
    case Kind::ColumnToColumn:
        card = state.columns[move.from][state.lengths[move.from] - move.count];
        moveRun(state, move.from, move.to, move.count);
        reveal(state, move.from);
        deck = kColumnDeck + move.to;
        break;
    case Kind::FoundationToColumn:
        card = cardOf(move.from, state.foundations[move.from]);
        --state.foundations[move.from];
        pushCard(state, move.to, card);
        deck = kColumnDeck + move.to;
        break;
    }
    if (recorder) {
        recorder->drag(card, deck);
        if (move.kind == Kind::FoundationToColumn && state.foundations[move.from] == 0) {
            recorder->pileOfSuit[move.from] = -1;
        }
    }
    playSafeMoves(state, recorder);
}

// Reductions, each leaving out only moves whose result the search reaches anyway:
// - empty columns are interchangeable, so only the first is tried as a target, and a king that
//   already lies at the bottom of its column is never moved to another empty one;
// - a foundation card that would be played straight back by the safe-move rule is not brought
//   down: the position after both is the one before;
// - lone stock clicks are folded into the talon macro moves (see the header).
void KlondikeRules::generateMoves(const State& state, std::vector<Move>& moves) const {
    using Kind = Move::Kind;
    int firstEmpty = -1;
    for (int column = 0; column < State::kColumns; ++column) {
        if (state.lengths[column] == 0) {
            firstEmpty = column;
            break;
        }
    }
    const auto accepts = [&](int column, int card) {
        return state.lengths[column] == 0
                   ? column == firstEmpty && kPack.rank[card] == kRanksPerSuit
                   : canBuildAlternating(card, state.top(column));
    };

    for (int column = 0; column < State::kColumns; ++column) {
        if (state.lengths[column] > 0 && fitsFoundation(state, state.top(column))) {
            moves.push_back({Kind::ColumnToFoundation, static_cast<std::uint8_t>(column), 0, 1});
        }
    }
    for (int from = 0; from < State::kColumns; ++from) {
        const int length = state.lengths[from];
        const int hidden = state.faceDown[from];
        if (length == hidden) {
            continue;
        }
        const int lowestUp = state.columns[from][hidden];
        for (int to = 0; to < State::kColumns; ++to) {
            if (to == from) {
                continue;
            }
            int first = -1;
            if (state.lengths[to] == 0) {
                if (to == firstEmpty && kPack.rank[lowestUp] == kRanksPerSuit && hidden > 0) {
                    first = hidden;
                }
            } else {
                const int target = state.top(to);
                const int index = hidden + kPack.rank[lowestUp] - (kPack.rank[target] - 1);
                if (index >= hidden && index < length &&
                    canBuildAlternating(state.columns[from][index], target)) {
                    first = index;
                }
            }
            if (first >= 0) {
                moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to),
                                 static_cast<std::uint8_t>(length - first)});
            }
        }
    }
    // Talon cards that fit somewhere, looked up from the places rather than the other way round.
    const std::uint32_t reachable = reachableTalon(state);
    const auto talonPlay = [&](int card, Kind kind, int to) {
        const int index = _talonIndex[card];
        if (index >= 0 && (reachable >> index & 1u) != 0) {
            moves.push_back(
                {kind, static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(to), 1});
        }
    };
    if (reachable != 0) {
        for (int suit = 0; suit < kSuits; ++suit) {
            if (state.foundations[suit] < kRanksPerSuit) {
                talonPlay(cardOf(suit, state.foundations[suit] + 1), Kind::TalonToFoundation, 0);
            }
        }
        for (int to = 0; to < State::kColumns; ++to) {
            if (state.lengths[to] == 0) {
                if (to == firstEmpty) {
                    for (int suit = 0; suit < kSuits; ++suit) {
                        talonPlay(cardOf(suit, kRanksPerSuit), Kind::TalonToColumn, to);
                    }
                }
                continue;
            }
            const int target = state.top(to);
            const int rank = kPack.rank[target];
            if (rank > 1) {
                const int suit = kPack.suit[target];
                talonPlay(cardOf(suit ^ 1, rank - 1), Kind::TalonToColumn, to);
                talonPlay(cardOf(suit ^ 3, rank - 1), Kind::TalonToColumn, to);
            }
        }
    }
    // The lowest rank still off the foundations: a foundation card no higher than it can only
    // ever hold cards from the foundations again, so bringing it down is never needed. (Call L
    // the foundation cards of rank at most that lowest one: L is closed under "may be built
    // on" and holds, per suit, everything up to its highest card, so any winning line replays
    // with every move of L cards left out, as for the safe foundation moves.)
    int lowestOut = -1; // found when first needed
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = state.foundations[suit];
        if (rank == 0) {
            continue;
        }
        const bool comesStraightBack = state.foundations[suit ^ 1] >= rank - 1 &&
                                       state.foundations[suit ^ 3] >= rank - 1 &&
                                       state.foundations[sameColourPartner(suit)] >= rank - 2;
        if (comesStraightBack) {
            continue;
        }
        if (lowestOut < 0) {
            lowestOut = kRanksPerSuit + 1;
            for (int column = 0; column < State::kColumns; ++column) {
                for (int i = 0; i < state.lengths[column]; ++i) {
                    lowestOut = std::min<int>(lowestOut, kPack.rank[state.columns[column][i]]);
                }
            }
            for (std::uint32_t rest = state.talon; rest != 0; rest &= rest - 1) {
                lowestOut =
                    std::min<int>(lowestOut, kPack.rank[_talonCards[std::countr_zero(rest)]]);
            }
        }
        if (rank <= lowestOut) {
            continue;
        }
        const int card = cardOf(suit, rank);
        for (int to = 0; to < State::kColumns; ++to) {
            if (accepts(to, card)) {
                moves.push_back({Kind::FoundationToColumn, static_cast<std::uint8_t>(suit),
                                 static_cast<std::uint8_t>(to), 1});
            }
        }
    }
}

bool KlondikeRules::isWon(const State& state) const {
    if (state.talon != 0) {
        return false;
    }
    return std::all_of(state.faceDown.begin(), state.faceDown.end(),
                       [](std::uint8_t hidden) { return hidden == 0; });
}

// Every card on a column is described by what it lies on (a card or the column's bottom) and
// whether it is face down; that set is the tableau with the order of the columns forgotten,
// and the foundations hold exactly the cards found nowhere else. The fingerprint is the
// exclusive or of one random key per placement and per talon card still there, plus the talon
// position when three cards are drawn (kept up to date move by move in KlondikeState::key): two
// different positions share it only if a non-empty set of independent random 128-bit keys cancels
// out. With one card per click the position is left out: every talon card is reachable from every
// position, and playing a card leaves the same talon whatever the position was, so positions
// differing only there win or lose together.
Fingerprint KlondikeRules::fingerprint(const State& state) const {
    Fingerprint key = state.key;
    if (_draw == 1) {
        toggle(key, keys().position[state.position]);
    }
    return key;
}

// Lower is better: hidden cards weigh most, then cards not yet on a foundation.
int KlondikeRules::score(const State& state) const {
    int hidden = 0;
    for (std::uint8_t count : state.faceDown) {
        hidden += count;
    }
    int out = kPackSize;
    for (std::uint8_t count : state.foundations) {
        out -= count;
    }
    return 8 * hidden + 2 * out;
}

std::vector<DriverMove> KlondikeRules::transcribe(State start,
                                                  const std::vector<Move>& path) const {
    Recorder recorder;
    for (int suit = 0; suit < kSuits; ++suit) {
        if (start.foundations[suit] > 0) {
            recorder.foundationPile(cardOf(suit, 1));
        }
    }
    settlePosition(start);
    playSafeMoves(start, &recorder);
    for (const Move& move : path) {
        applyMove(start, move, &recorder);
    }
    // The play-out: the lowest card still on the table is a column top that fits.
    for (bool moved = true; moved;) {
        moved = false;
        int best = -1;
        for (int column = 0; column < State::kColumns; ++column) {
            const bool fits = start.lengths[column] > 0 && fitsFoundation(start, start.top(column));
            if (fits && (best < 0 || kPack.rank[start.top(column)] < kPack.rank[start.top(best)])) {
                best = column;
            }
        }
        if (best >= 0) {
            applyMove(start,
                      {Move::Kind::ColumnToFoundation, static_cast<std::uint8_t>(best), 0, 1},
                      &recorder);
            moved = true;
        }
    }
    return std::move(recorder.moves);
}

} // namespace Cardora::Solver

/*
 * Converts between the solvers' compact states and ReferenceTable, and replays move lists on the
 * table. Both directions address piles by fixed index. Freecell and Klondike have foundations at 0
 * to 3 and columns from 4; cells start at 12 in Freecell, while Klondike has its waste at 11 and
 * stock at 12. Spider has completed runs at 0 to 7, columns at 8 to 17 and the stock at 18. A
 * change to the pile order has to be made here too.
 */
#include "tests/solver/SolverTestSupport.h"

namespace Cardora::SolverTests {

using Solver::DriverMove;

::testing::AssertionResult replaysToWin(ReferenceTable table,
                                        const std::vector<DriverMove>& moves) {
    // The table is a copy, so the caller's position survives the replay. The first refused move
    // ends it, reported by its index from 0 with the table as it stood.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const DriverMove& move = moves[i];
        const bool accepted =
            move.kind == DriverMove::Kind::Stock ? table.stock() : table.drag(move.card, move.deck);
        if (!accepted) {
            return ::testing::AssertionFailure()
                   << "move " << i << " refused: "
                   << (move.kind == DriverMove::Kind::Stock
                           ? std::string("stock")
                           : "drag " + std::to_string(move.card) + " " + std::to_string(move.deck))
                   << "\n"
                   << table.describe();
        }
    }
    // An empty move list gets here directly, so it succeeds only on a table that is already won.
    if (!table.isWon()) {
        return ::testing::AssertionFailure()
               << "all " << moves.size() << " moves played, game not won\n"
               << table.describe();
    }
    return ::testing::AssertionSuccess();
}

namespace {

// Files each count under the suit of the pile's bottom card, not under its slot, because the table
// may hold the suits in another order. Foundations grow from the ace without gaps, so the card
// count is also the top rank. Empty piles name no suit and are skipped.
template <class State>
void countFoundations(const ReferenceTable& table, State& state) {
    for (const TablePile& pile : table.piles()) {
        if (pile.type == PileType::Foundation && !pile.cards.empty()) {
            state.foundations[table.suit(pile.cards[0].number)] =
                static_cast<std::uint8_t>(pile.cards.size());
        }
    }
}

} // namespace

Solver::FreecellState toFreecellState(const ReferenceTable& table, int cells) {
    Solver::FreecellState state;
    for (int column = 0; column < 8; ++column) {
        for (const TableCard& card : table.piles()[4 + column].cards) {
            state.columns[column][state.lengths[column]++] = static_cast<std::uint8_t>(card.number);
        }
    }
    // Only the cells in play have piles: with two cells these are 12 and 13, and reading further
    // would run past the table.
    for (int cell = 0; cell < cells; ++cell) {
        const TablePile& pile = table.piles()[12 + cell];
        state.cells[cell] =
            pile.cards.empty() ? Solver::kNoCard : static_cast<std::uint8_t>(pile.cards[0].number);
    }
    countFoundations(table, state);
    return state;
}

Solver::KlondikeState toKlondikeState(const ReferenceTable& table,
                                      const Solver::KlondikeRules& rules) {
    Solver::KlondikeState state;
    for (int column = 0; column < 7; ++column) {
        for (const TableCard& card : table.piles()[4 + column].cards) {
            state.columns[column][state.lengths[column]++] = static_cast<std::uint8_t>(card.number);
            state.faceDown[column] += card.faceUp ? 0 : 1;
        }
    }
    countFoundations(table, state);
    // Finds a card's place in the talon order that the rules hold. The rules must come from the
    // same deal as the table, or the card is not found and the -1 is no usable bit number.
    const auto talonIndex = [&](int card) {
        for (int i = 0; i < Solver::KlondikeState::kTalonSize; ++i) {
            if (rules.talonCard(i) == card) {
                return i;
            }
        }
        return -1;
    };
    // The position lies one past the highest talon index in the waste: cards at 0, 1 and 4 give 5.
    // Taking the maximum makes the order of the visit irrelevant.
    for (const TableCard& card : table.piles()[11].cards) {
        const int index = talonIndex(card.number);
        state.talon |= 1u << index;
        state.position =
            std::max<std::uint8_t>(state.position, static_cast<std::uint8_t>(index + 1));
    }
    for (const TableCard& card : table.piles()[12].cards) {
        state.talon |= 1u << talonIndex(card.number);
    }
    // Has to come last, once columns, foundations, talon and position are all filled in.
    rules.refreshFingerprint(state);
    return state;
}

// Cards of all columns lie end to end in one array, and only the lengths tell where a column
// starts. With lengths 6 and 6, the third column begins at offset 12.
Solver::SpiderState toSpiderState(const ReferenceTable& table) {
    Solver::SpiderState state;
    int offset = 0;
    for (int column = 0; column < 10; ++column) {
        for (const TableCard& card : table.piles()[8 + column].cards) {
            state.cards[offset++] = static_cast<std::uint8_t>(card.number);
            ++state.lengths[column];
            state.faceDown[column] += card.faceUp ? 0 : 1;
        }
    }
    state.completed = 0;
    for (int slot = 0; slot < 8; ++slot) {
        state.completed += table.piles()[slot].cards.empty() ? 0 : 1;
    }
    // Each deal puts one card on each of the ten columns, so 50 cards in stock make 5 deals.
    state.dealsLeft = static_cast<std::uint8_t>(table.piles()[18].cards.size() / 10);
    return state;
}

namespace {

std::vector<int> identity(int size) {
    std::vector<int> values(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        values[static_cast<std::size_t>(i)] = i;
    }
    return values;
}

// A state does not record slots, so suit s goes to slot s. A table converted to a state and back
// may therefore have its foundations in another order.
void fillFoundations(ReferenceTable& table, const std::array<std::uint8_t, 4>& foundations) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= foundations[suit]; ++rank) {
            table.piles()[suit].cards.push_back({Solver::cardOf(suit, rank), true});
        }
    }
}

} // namespace

ReferenceTable toReferenceTable(const Solver::FreecellState& state, int cells) {
    // The identity deal only serves to get piles of the right number and type; its cards are
    // cleared before the state is filled in.
    ReferenceTable table = ReferenceTable::freecell(identity(52), cells);
    for (TablePile& pile : table.piles()) {
        pile.cards.clear();
    }
    fillFoundations(table, state.foundations);
    for (int column = 0; column < 8; ++column) {
        for (int i = 0; i < state.lengths[column]; ++i) {
            table.piles()[4 + column].cards.push_back({state.columns[column][i], true});
        }
    }
    for (int cell = 0; cell < cells; ++cell) {
        if (state.cells[cell] != Solver::kNoCard) {
            table.piles()[12 + cell].cards.push_back({state.cells[cell], true});
        }
    }
    return table;
}

ReferenceTable toReferenceTable(const Solver::KlondikeState& state,
                                const Solver::KlondikeRules& rules, int draw) {
    ReferenceTable table = ReferenceTable::klondike(identity(52), draw);
    for (TablePile& pile : table.piles()) {
        pile.cards.clear();
    }
    fillFoundations(table, state.foundations);
    for (int column = 0; column < 7; ++column) {
        for (int i = 0; i < state.lengths[column]; ++i) {
            table.piles()[4 + column].cards.push_back(
                {state.columns[column][i], i >= state.faceDown[column]});
        }
    }
    // Talon cards below the position form the waste in rising order, and the rest form the stock
    // in falling order, so the next card to draw is on top. With cards 1, 2, 4 and 6 left and
    // position 3, the waste is 1, 2 and the stock 6, 4, bottom first.
    for (int i = 0; i < Solver::KlondikeState::kTalonSize; ++i) {
        if ((state.talon >> i & 1u) != 0 && i < state.position) {
            table.piles()[11].cards.push_back({rules.talonCard(i), true});
        }
    }
    for (int i = Solver::KlondikeState::kTalonSize - 1; i >= 0; --i) {
        if ((state.talon >> i & 1u) != 0 && i >= state.position) {
            table.piles()[12].cards.push_back({rules.talonCard(i), false});
        }
    }
    return table;
}

ReferenceTable toReferenceTable(const Solver::SpiderState& state,
                                const std::vector<int>& permutation, int suits) {
    ReferenceTable table = ReferenceTable::spider(permutation, suits);
    for (TablePile& pile : table.piles()) {
        pile.cards.clear();
    }
    for (int slot = 0; slot < state.completed; ++slot) {
        // The state keeps only the number of finished runs, so their cards are made up. Numbers
        // from 1001 upwards stay distinct from each other and from the real cards 0 to 103.
        for (int rank = 13; rank >= 1; --rank) {
            table.piles()[slot].cards.push_back(
                {1000 + slot * 13 + rank, true}); // stand-ins, never dragged
        }
    }
    for (int column = 0, offset = 0; column < 10; ++column) {
        for (int i = 0; i < state.lengths[column]; ++i) {
            table.piles()[8 + column].cards.push_back(
                {state.cards[offset + i], i >= state.faceDown[column]});
        }
        offset += state.lengths[column];
    }
    // The stock is the front of the permutation and is used up from its end: with 2 deals left it
    // holds entries 0 to 19, entry 19 on top.
    for (int i = 0; i < 10 * state.dealsLeft; ++i) {
        table.piles()[18].cards.push_back({permutation[i], false});
    }
    return table;
}

// The remainder by 4 folds Spider's second deck onto the same suits: card 65 has rank index 0 and
// suit 5 % 4 = 1, giving "AH". The suits option plays no part in the letter.
std::string cardName(int card) {
    static const char* ranks = "A23456789TJQK";
    static const char* suits = "SHCD";
    return {ranks[card % 13], suits[(card / 13) % 4]};
}

} // namespace Cardora::SolverTests

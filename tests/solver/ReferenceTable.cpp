/*
 * Plays Klondike, Spider and Freecell directly on piles of cards, one player action at a time, as
 * a yardstick for the solvers. A factory lays out the deal in a fixed pile order that the rest of
 * the code indexes by number. drag() and stock() then change the table, and both leave it
 * untouched when they refuse. legalDrags() lists what drag() would accept, and canonicalKey()
 * gives tables that the rules cannot tell apart the same string. The single option number means
 * the draw count, the suit count or the cell count, depending on the game.
 */
#include "tests/solver/ReferenceTable.h"

#include <algorithm>
#include <sstream>

namespace Cardora::SolverTests {

namespace {

TablePile pileOfType(PileType type) {
    TablePile pile;
    pile.type = type;
    return pile;
}

// The whole permutation stacked on a stock, card index order, so the last entry is on top.
std::vector<TableCard> stackedStock(const std::vector<int>& permutation) {
    std::vector<TableCard> stock;
    for (int number : permutation) {
        stock.push_back({number, false});
    }
    return stock;
}

// The pile must not be empty. Dealing therefore relies on permutations of full length.
TableCard popTop(std::vector<TableCard>& cards) {
    TableCard card = cards.back();
    cards.pop_back();
    return card;
}

} // namespace

ReferenceTable ReferenceTable::klondike(const std::vector<int>& permutation, int draw) {
    ReferenceTable table(Game::Klondike, draw);
    for (int i = 0; i < 4; ++i) {
        table._piles.push_back(pileOfType(PileType::Foundation));
    }
    for (int i = 0; i < 7; ++i) {
        table._piles.push_back(pileOfType(PileType::Column));
    }
    table._piles.push_back(pileOfType(PileType::Waste));
    table._piles.push_back(pileOfType(PileType::Stock));
    // Taken only after the last pile is added, because growing _piles could move the piles and
    // leave the reference dangling. Index 12 follows four foundations, seven columns and the
    // waste.
    std::vector<TableCard>& stock = table._piles[12].cards;
    stock = stackedStock(permutation);
    // Dealt column by column, not row by row: column 0 takes the permutation's last entry, column
    // 1 the two before it. The 28 cards dealt leave entries 0 to 23 as the stock, with entry 23 on
    // top.
    for (int column = 0; column < 7; ++column) {
        std::vector<TableCard>& cards = table._piles[4 + column].cards;
        for (int i = 0; i <= column; ++i) {
            cards.push_back(popTop(stock));
        }
        cards.back().faceUp = true;
    }
    return table;
}

ReferenceTable ReferenceTable::spider(const std::vector<int>& permutation, int suits) {
    ReferenceTable table(Game::Spider, suits);
    for (int i = 0; i < 8; ++i) {
        table._piles.push_back(pileOfType(PileType::Foundation));
    }
    for (int i = 0; i < 10; ++i) {
        table._piles.push_back(pileOfType(PileType::Column));
    }
    table._piles.push_back(pileOfType(PileType::Stock));
    std::vector<TableCard>& stock = table._piles[18].cards;
    stock = stackedStock(permutation);
    for (int column = 0; column < 10; ++column) {
        std::vector<TableCard>& cards = table._piles[8 + column].cards;
        // Four columns of 6 and six of 5 take 54 cards. The 50 left make five stock deals of ten,
        // so a deal never runs out halfway.
        const int height = column < 4 ? 6 : 5;
        for (int i = 0; i < height; ++i) {
            cards.push_back(popTop(stock));
        }
        cards.back().faceUp = true;
    }
    return table;
}

ReferenceTable ReferenceTable::freecell(const std::vector<int>& permutation, int cells) {
    ReferenceTable table(Game::Freecell, cells);
    for (int i = 0; i < 4; ++i) {
        table._piles.push_back(pileOfType(PileType::Foundation));
    }
    for (int i = 0; i < 8; ++i) {
        table._piles.push_back(pileOfType(PileType::Column));
    }
    for (int i = 0; i < cells; ++i) {
        table._piles.push_back(pileOfType(PileType::Cell));
    }
    std::vector<TableCard> stock = stackedStock(permutation);
    while (!stock.empty()) {
        for (int column = 0; column < 8 && !stock.empty(); ++column) {
            std::vector<TableCard>& cards = table._piles[4 + column].cards;
            // The height limits add up to 52: six full rows, then one more card for each of the
            // first four columns. The outer loop ends only with an empty stock, so the permutation
            // must not be longer than that.
            if (cards.size() < (column < 4 ? 7u : 6u)) {
                cards.push_back(popTop(stock));
                cards.back().faceUp = true;
            }
        }
    }
    return table;
}

// Folds the pack's suits onto those in play. Card 40 is in pack suit 3, which stays 3 with four
// suits, becomes 1 with two and 0 with one.
int ReferenceTable::suit(int card) const {
    const int packSuit = card / 13;
    if (_game != Game::Spider || _option == 4) {
        return packSuit % 4;
    }
    return _option == 2 ? packSuit % 2 : 0;
}

bool ReferenceTable::red(int card) const {
    return suit(card) == 1 || suit(card) == 3;
}

// Searches every pile and returns -1 for a card that is not on the table; drag() relies on this to
// refuse unknown numbers.
int ReferenceTable::pileOf(int card) const {
    for (std::size_t p = 0; p < _piles.size(); ++p) {
        for (const TableCard& c : _piles[p].cards) {
            if (c.number == card) {
                return static_cast<int>(p);
            }
        }
    }
    return -1;
}

int ReferenceTable::indexIn(int pile, int card) const {
    const std::vector<TableCard>& cards = _piles[pile].cards;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].number == card) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Each empty column doubles what the free cells allow: two free cells and one empty column give (2
// + 1) * 2 = 6 cards.
int ReferenceTable::freecellCapacity() const {
    int freeCells = 0;
    int emptyColumns = 0;
    for (const TablePile& pile : _piles) {
        if (pile.type == PileType::Cell && pile.cards.empty()) {
            ++freeCells;
        }
        if (pile.type == PileType::Column && pile.cards.empty()) {
            ++emptyColumns;
        }
    }
    return (freeCells + 1) * (1 << emptyColumns);
}

// Tells whether the card at `index`, with everything on top of it, may leave its pile; where it
// may go is left to accepts(). The index must be valid for the pile.
bool ReferenceTable::draggable(int pile, int index) const {
    const TablePile& p = _piles[pile];
    const int top = static_cast<int>(p.cards.size()) - 1;
    const TableCard& card = p.cards[index];
    switch (p.type) {
    case PileType::Stock:
        return false;
    case PileType::Waste:
        return index == top;
    case PileType::Cell:
        return true;
    case PileType::Foundation:
        // Klondike's foundation top may go back to a column; Spider and Freecell keep theirs.
        return _game == Game::Klondike && index == top;
    case PileType::Column:
        break;
    }
    if (!card.faceUp) {
        return false;
    }
    // Checks each neighbouring pair up to the top, so a top card passes without a single step.
    // Klondike gets no colour test here; accepts() tests colour when cards land on a column.
    for (int i = index + 1; i <= top; ++i) {
        const TableCard& lower = p.cards[i - 1];
        const TableCard& upper = p.cards[i];
        if (!upper.faceUp || rank(upper.number) + 1 != rank(lower.number)) {
            return false;
        }
        if (_game == Game::Spider && suit(upper.number) != suit(p.cards[top].number)) {
            return false;
        }
        if (_game == Game::Freecell && red(upper.number) == red(lower.number)) {
            return false;
        }
    }
    // The loop compares only the cards above `index` with the top's suit, so the lowest card of
    // the run needs its own test.
    if (_game == Game::Spider && suit(card.number) != suit(p.cards[top].number)) {
        return false;
    }
    return true;
}

// Judges only the landing and assumes that draggable() has approved the run. Refusing the source
// as target also lets drag() append to one pile while reading from another.
bool ReferenceTable::accepts(int target, int source, int index) const {
    if (target == source) {
        return false;
    }
    const TablePile& from = _piles[source];
    const TablePile& to = _piles[target];
    const int card = from.cards[index].number;
    const bool isSourceTop = index + 1 == static_cast<int>(from.cards.size());
    const int moving = static_cast<int>(from.cards.size()) - index;
    switch (to.type) {
    case PileType::Stock:
    case PileType::Waste:
        return false;
    case PileType::Cell:
        return isSourceTop && to.cards.empty();
    case PileType::Foundation:
        // Foundations take one card at a time. Spider's are closed to drags and are filled by
        // completeSpiderRun() alone.
        if (_game == Game::Spider || !isSourceTop) {
            return false;
        }
        // An ace may start any empty foundation, since no slot is tied to a suit; the first card
        // then fixes the suit.
        if (to.cards.empty()) {
            return rank(card) == 1;
        }
        return suit(card) == suit(to.cards.back().number) &&
               rank(card) == rank(to.cards.back().number) + 1;
    case PileType::Column:
        break;
    }
    // Only column targets need this limit, as cells and foundations have already refused more than
    // one card.
    if (_game == Game::Freecell && moving > freecellCapacity()) {
        return false;
    }
    if (to.cards.empty()) {
        // Klondike reserves empty columns for kings; the other two games let any card or run in.
        return _game != Game::Klondike || rank(card) == 13;
    }
    const int onto = to.cards.back().number;
    if (rank(card) + 1 != rank(onto)) {
        return false;
    }
    return _game == Game::Spider || red(card) != red(onto);
}

void ReferenceTable::turnUpTop(int pile) {
    if (!_piles[pile].cards.empty()) {
        _piles[pile].cards.back().faceUp = true;
    }
}

// Counts down from the top while the cards are face up, of one suit and rising by one rank. Ranks
// run from 1 to 13, so a count of 13 can only mean ace on top and king deepest. A shorter run
// stays where it is.
void ReferenceTable::completeSpiderRun(int pile) {
    std::vector<TableCard>& cards = _piles[pile].cards;
    if (cards.empty()) {
        return;
    }
    const int topSuit = suit(cards.back().number);
    int collected = 1;
    for (int i = static_cast<int>(cards.size()) - 2; i >= 0; --i) {
        const TableCard& card = cards[i];
        if (!card.faceUp || suit(card.number) != topSuit ||
            rank(card.number) != rank(cards[i + 1].number) + 1) {
            break;
        }
        ++collected;
    }
    if (collected != 13) {
        return;
    }
    for (TablePile& slot : _piles) {
        if (slot.type == PileType::Foundation && slot.cards.empty()) {
            for (int i = 0; i < 13; ++i) {
                // Cards come off the top, so the ace ends at the bottom of the foundation and the
                // king on top. Whatever lay under the king is then turned up.
                slot.cards.push_back(popTop(cards));
            }
            turnUpTop(pile);
            return;
        }
    }
}

bool ReferenceTable::drag(int card, int deck) {
    const int source = pileOf(card);
    if (source < 0 || deck < 0 || deck >= static_cast<int>(_piles.size())) {
        return false;
    }
    const int index = indexIn(source, card);
    if (!draggable(source, index) || !accepts(deck, source, index)) {
        return false;
    }
    std::vector<TableCard>& from = _piles[source].cards;
    for (std::size_t i = static_cast<std::size_t>(index); i < from.size(); ++i) {
        _piles[deck].cards.push_back({from[i].number, true});
    }
    // The cards were copied first, so cutting the source here completes the move: index 3 in a
    // pile of five moves two cards and leaves three.
    from.resize(static_cast<std::size_t>(index));
    turnUpTop(source);
    if (_game == Game::Spider) {
        // Only the landing column can have gained a full run, and it must be cleared before the
        // next move sees the table.
        completeSpiderRun(deck);
    }
    return true;
}

// Tries the click on a copy, so the conditions are written only in stock() and this table does not
// change.
bool ReferenceTable::stockClickable() const {
    ReferenceTable copy = *this;
    return copy.stock();
}

bool ReferenceTable::stock() {
    if (_game == Game::Freecell) {
        return false;
    }
    if (_game == Game::Spider) {
        std::vector<TableCard>& stockCards = _piles[18].cards;
        // Spider refuses to deal while any column is empty. This and the empty-stock test come
        // before the first card is popped, so a refusal leaves nothing half dealt.
        for (int column = 8; column < 18; ++column) {
            if (_piles[column].cards.empty()) {
                return false;
            }
        }
        if (stockCards.empty()) {
            return false;
        }
        for (int column = 8; column < 18; ++column) {
            TableCard card = popTop(stockCards);
            card.faceUp = true;
            _piles[column].cards.push_back(card);
            // A dealt card may complete a run and even empty its column; the deal still goes on,
            // because the columns were checked beforehand.
            completeSpiderRun(column);
        }
        return true;
    }
    std::vector<TableCard>& waste = _piles[11].cards;
    std::vector<TableCard>& stockCards = _piles[12].cards;
    if (stockCards.empty() && waste.empty()) {
        return false;
    }
    // Turning the waste over takes a whole click and draws nothing. The top of the waste goes down
    // first, so the card drawn first is on top again and the next pass has the same order. The
    // number of passes is not limited.
    if (stockCards.empty()) {
        while (!waste.empty()) {
            TableCard card = popTop(waste);
            card.faceUp = false;
            stockCards.push_back(card);
        }
        return true;
    }
    // The last draw may be short: with draw three and two cards left, two are turned.
    for (int drawn = 0; drawn < _option && !stockCards.empty(); ++drawn) {
        TableCard card = popTop(stockCards);
        card.faceUp = true;
        waste.push_back(card);
    }
    return true;
}

bool ReferenceTable::isWon() const {
    for (const TablePile& pile : _piles) {
        if (pile.type == PileType::Foundation && pile.cards.size() != 13) {
            return false;
        }
    }
    return true;
}

// The same two tests drag() makes, for every card and every pile.
std::vector<std::pair<int, int>> ReferenceTable::legalDrags() const {
    std::vector<std::pair<int, int>> drags;
    for (std::size_t p = 0; p < _piles.size(); ++p) {
        for (std::size_t i = 0; i < _piles[p].cards.size(); ++i) {
            const int source = static_cast<int>(p);
            const int index = static_cast<int>(i);
            if (!draggable(source, index)) {
                continue;
            }
            // The list follows pile and card order, so a seeded random pick from it can be
            // repeated. Equivalent targets are listed separately: an ace facing four empty
            // foundations gives four drags.
            for (int deck = 0; deck < static_cast<int>(_piles.size()); ++deck) {
                if (accepts(deck, source, index)) {
                    drags.emplace_back(_piles[p].cards[i].number, deck);
                }
            }
        }
    }
    return drags;
}

// One line per pile, starting with its index; a star marks a card lying face down.
std::string ReferenceTable::describe() const {
    std::ostringstream text;
    for (std::size_t p = 0; p < _piles.size(); ++p) {
        text << p << ':';
        for (const TableCard& card : _piles[p].cards) {
            text << ' ' << card.number << (card.faceUp ? "" : "*");
        }
        text << '\n';
    }
    return text.str();
}

} // namespace Cardora::SolverTests

namespace Cardora::SolverTests {

std::string ReferenceTable::canonicalKey() const {
    std::vector<std::string> columns;
    std::vector<std::string> cells;
    std::vector<std::string> foundations;
    std::string rest;
    for (const TablePile& pile : _piles) {
        std::string text(1, static_cast<char>(pile.cards.size()));
        // Cards by suit and rank: the rules look at nothing else (Spider's two packs hold
        // each card more than once).
        for (const TableCard& card : pile.cards) {
            // Kinds run from 0 to 51, and 64 more marks a face-down card. Suit 2, rank 13 is 38
            // face up and 102 face down, so the values never overlap and stay below 128.
            const int kind = suit(card.number) * 13 + rank(card.number) - 1;
            text.push_back(static_cast<char>(kind + (card.faceUp ? 0 : 64)));
        }
        switch (pile.type) {
        case PileType::Column:
            columns.push_back(std::move(text));
            break;
        case PileType::Cell:
            cells.push_back(std::move(text));
            break;
        case PileType::Foundation:
            // Only the count and the top card matter to the rules.
            foundations.push_back(text.substr(0, 1) + text.substr(text.size() - 1));
            break;
        case PileType::Waste:
        case PileType::Stock:
            rest.append(text);
            break;
        }
    }
    // A Spider deal gives each column a particular card, so column order matters until the stock
    // is gone. In the other cases columns are interchangeable and sorting merges their
    // permutations. The game is tested first because the others have no pile 18.
    const bool spiderStockLeft = _game == Game::Spider && !_piles[18].cards.empty();
    if (!spiderStockLeft) {
        std::sort(columns.begin(), columns.end());
    }
    // Which cell or foundation slot holds a card makes no difference to later moves, so these are
    // sorted in every game.
    std::sort(cells.begin(), cells.end());
    std::sort(foundations.begin(), foundations.end());
    // Every part starts with its length and each group has a fixed number of parts, so the
    // concatenation is unambiguous.
    std::string key = rest;
    for (const auto* group : {&columns, &cells, &foundations}) {
        for (const std::string& part : *group) {
            key.append(part);
        }
    }
    return key;
}

} // namespace Cardora::SolverTests

#pragma once

// A plain model of Cardora's three games for checking the solvers: piles are lists of cards in
// the order of the game's `AllDeckArray`, and the only operations are the player's own — drag
// a card (with everything above it) onto a pile, click the stock. It follows the rules as
// written, one rule per line, and shares no code with the solvers' compact positions.

#include <string>
#include <utility>
#include <vector>

namespace Cardora::SolverTests {

enum class PileType { Foundation, Column, Waste, Stock, Cell };

struct TableCard {
    int number = 0;
    bool faceUp = false;
};

struct TablePile {
    PileType type = PileType::Column;
    std::vector<TableCard> cards; // bottom first
};

class ReferenceTable {
public:
    static ReferenceTable klondike(const std::vector<int>& permutation, int draw);
    static ReferenceTable spider(const std::vector<int>& permutation, int suits);
    static ReferenceTable freecell(const std::vector<int>& permutation, int cells);

    // The game's drop of `card` onto pile `deck`; false (and nothing changed) when refused.
    bool drag(int card, int deck);
    // A click on the stock; false (and nothing changed) when the game refuses it.
    bool stock();
    bool isWon() const;

    // Every (card, deck) drag the game would accept now.
    std::vector<std::pair<int, int>> legalDrags() const;
    bool stockClickable() const;

    const std::vector<TablePile>& piles() const { return _piles; }
    std::vector<TablePile>& piles() { return _piles; }
    int suit(int card) const;
    int rank(int card) const { return card % 13 + 1; }
    bool red(int card) const;
    int freecellCapacity() const;
    std::string describe() const;
    // The same description up to the symmetries of the rules: cards told apart by suit and rank
    // only, and the order of the columns (which the rules treat alike, except that Spider's
    // stock deals to them by place), of the cells and of the foundation slots.
    std::string canonicalKey() const;

private:
    enum class Game { Klondike, Spider, Freecell };
    ReferenceTable(Game game, int option) : _game(game), _option(option) {}

    int pileOf(int card) const;
    int indexIn(int pile, int card) const;
    bool draggable(int pile, int index) const;
    bool accepts(int target, int source, int index) const;
    void turnUpTop(int pile);
    void completeSpiderRun(int pile);

    Game _game;
    int _option; // draw, suits or cells
    std::vector<TablePile> _piles;
};

} // namespace Cardora::SolverTests

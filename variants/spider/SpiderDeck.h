#pragma once

// A Spider pile. Columns hang downwards (face-down cards overlap twice as tightly as face-up
// ones) and always show their top card face up. A column takes any card on an empty column,
// otherwise a card one rank below its top card in any suit; but only a run of one suit in
// descending order can be dragged, and with the highlight on the face-up cards that cannot
// be dragged are tinted. The stock lies face down in groups of ten, one card back per deal
// left, side by side leftwards. A foundation slot holds one completed run, king on top, and
// takes no dropped card.

#include "core/Deck.h"

#include <vector>

namespace Cardora::Controller {

class SpiderDeck : public Deck {
public:
    // The number of cards in a completed run: king down to ace.
    static constexpr int kRunLength = 13;

    void UpdateCardsPosition(PileLayout layout) override;
    void UpdateCardsActiveStatus() override;
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override;

    // The completed run at the top of a column, ace first and king last; empty when the
    // column's draggable top run is not a whole king-to-ace run (or the pile is no column).
    std::vector<Card*> GetCompletedDeck() const;

private:
    void hangColumn();
    void showStockGroups();
};

} // namespace Cardora::Controller

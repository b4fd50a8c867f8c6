#pragma once

// A Freecell pile. Columns hang downwards and take any card when empty, otherwise a card one
// rank lower of the other colour; a free cell holds one card; a foundation takes its suit from
// the ace up, one card at a time, and never gives a card back. In a column only the ordered run
// at the top (descending, alternating colours) can be dragged; with the draggable highlight on,
// the cards below it are tinted.

#include "core/Deck.h"

namespace Cardora::Controller {

class FreecellDeck : public Deck {
public:
    void UpdateCardsPosition(PileLayout layout) override;
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    void UpdateBackgroundColor() override;

private:
    void hangColumn();
};

} // namespace Cardora::Controller

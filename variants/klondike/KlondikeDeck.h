#pragma once

// A Klondike pile. Columns hang downwards (face-down cards overlap twice as tightly as face-up
// ones) and always show their top card face up; the waste fans its top three cards to the
// right; the stock lies face down in one place. Columns take a king when empty, otherwise a
// card one rank lower of the other colour; foundations take an ace when empty, otherwise the
// next rank of their suit, one card at a time.

#include "core/Deck.h"

namespace Cardora::Controller {

class KlondikeDeck : public Deck {
public:
    void UpdateCardsPosition(PileLayout layout) override;
    bool AcceptCard(Card* card) override;
    void UpdateDraggableStatus() override;
    // Klondike has no draggable highlight.
    void UpdateBackgroundColor() override {}

private:
    void placeForType(Card* card, int index, Engine::Vector3 pilePosition);
    void hangColumn(Engine::Vector3 pilePosition);
};

} // namespace Cardora::Controller

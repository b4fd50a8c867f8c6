#pragma once

// Klondike's legal moves and the flight of a hint. Hints lists, card by card, every foundation
// and column that would accept the card (foundations first); AutoCompleteHints is the same list
// without two kinds of useless moves — a king that already heads its column moving to an empty
// one, and a card moving onto a parent equal to the one it has — so auto-complete cannot loop.
// Once every tableau card lies face up, auto-complete also draws from the stock while the
// draws would bring up a card that can be placed.

#include "core/HintManager.h"

namespace Cardora::Controller {

class KlondikeHintManager : public HintManager {
public:
    void GenerateHints(HintMode mode) override;
    int AutoCompleteDrawLimit() const override;
};

} // namespace Cardora::Controller

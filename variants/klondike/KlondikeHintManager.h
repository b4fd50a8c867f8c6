#pragma once

// Klondike's legal moves and the flight of a hint. Hints lists, card by card, every foundation
// and column that would accept the card (foundations first); AutoCompleteHints is the same list
// without two kinds of useless moves — a king that already heads its column moving to an empty
// one, and a card moving onto a parent equal to the one it has — so auto-complete cannot loop.

#include "core/HintManager.h"

namespace Cardora::Controller {

class KlondikeHintManager : public HintManager {
public:
    void GenerateHints(HintMode mode) override;
};

} // namespace Cardora::Controller

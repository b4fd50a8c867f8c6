#pragma once

// Freecell's legal moves. Hints lists, card by card, every pile that would take the card within
// the rules of a drop (foundations first, then columns, then free cells): a run goes to a column
// only within the move capacity, and only a pile's top card goes to a free cell.
// AutoCompleteHints leaves out the moves that only shuffle cards around — onto an empty column
// or cell, a card that already lies alone, and a card moving onto a parent equal to the one it
// has — so auto-complete cannot loop. A hint flies as every game's does (HintManager).

#include "core/HintManager.h"

namespace Cardora::Controller {

class FreecellCardLogic;

class FreecellHintManager : public HintManager {
public:
    void GenerateHints(HintMode mode) override;

    // The controller as a Freecell controller, or null.
    FreecellCardLogic* FreecellLogic() const;
};

} // namespace Cardora::Controller

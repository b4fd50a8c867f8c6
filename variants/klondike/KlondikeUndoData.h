#pragma once

#include "core/DeckRule.h"
#include "core/UndoData.h"

namespace Cardora::Controller {

// The Klondike saved game: the common record and the draw rule of the game.
struct KlondikeUndoData : UndoData {
    Model::Enum::DeckRule Rule = Model::Enum::DeckRule::ONE_RULE;
};

} // namespace Cardora::Controller

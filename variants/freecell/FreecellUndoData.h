#pragma once

#include "core/UndoData.h"
#include "variants/freecell/FreecellAmountType.h"
#include "variants/freecell/FreecellDifficultyType.h"

namespace Cardora::Controller {

// The Freecell saved game: the common record, then the number of free cells and the difficulty
// of the game. Its piles are numbered as that game's pile list: foundations 0-3, columns 4-11,
// the cells in play from 12.
struct FreecellUndoData : UndoData {
    FreecellAmountType AmountType = FreecellAmountType::FourFreeCell;
    FreecellDifficultyType Difficulty = FreecellDifficultyType::Random;
};

} // namespace Cardora::Controller

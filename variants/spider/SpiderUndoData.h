#pragma once

#include "core/UndoData.h"
#include "variants/spider/SpiderSuitsType.h"

namespace Cardora::Controller {

// The Spider saved game: the common record and the suit mode of the game.
struct SpiderUndoData : UndoData {
    SpiderSuitsType SuitsType = SpiderSuitsType::OneSuit;
};

} // namespace Cardora::Controller

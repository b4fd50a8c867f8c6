#pragma once

namespace Cardora::Controller {

// When auto-complete is offered: whenever a safe move exists, or only at the end of a game.
enum class AutoCompleteMode { FullGameSession = 0, OnlyWhenAllDecksClear = 1 };

} // namespace Cardora::Controller

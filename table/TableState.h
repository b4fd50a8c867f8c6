#pragma once

// Inspection of the open card table: its rules controller, whether a card flight or
// auto-complete is playing, and the state object the script driver answers with (one line of
// JSON: options, counters, labels, every pile with its cards, hints, undo, auto-complete and
// the open windows, and the keyboard focus while it is shown).

#include "platform/Runtime.h"

#include <string>

namespace Cardora::Controller {
class CardLogic;
}

namespace Cardora::App {
class GameRegistry;
}

namespace Cardora::App::TableState {

// The rules controller of the loaded table, also while a window has switched the card layer
// off; null when no table is loaded.
Controller::CardLogic* FindLogic(Engine::Runtime& runtime);

// The name of the scene the rules controller is in; empty when it is in none.
std::string SceneName(const Controller::CardLogic& logic);

// True while a hint flight or auto-complete runs.
bool IsBusy(Engine::Runtime& runtime);

// The state object; empty when no table is loaded. The table's game in `games` (by scene name)
// says which options it reports.
std::string Write(Engine::Runtime& runtime, const GameRegistry& games);

} // namespace Cardora::App::TableState

#pragma once

// The driver commands of the card table: open, state, option, deal, drag and stock. Input
// commands go through the real pointer path (press, moves, release delivered by the engine's
// event system) and then run frames while a card flight or auto-complete plays.

#include "app/script/ScriptDriver.h"

#include <functional>
#include <string>

namespace Cardora::Controller {
class CardLogic;
}

namespace Cardora::App {

void registerTableCommands(ScriptDriver& driver);

// A new-game option of one game for `option NAME VALUE`, registered by that game's commands.
// The handler takes the value as the new-game dialog would and answers an error sentence (a
// value the option does not have, a table of another game), or an empty string when it took
// the value. The options are the same for every driver of the process.
using TableOptionHandler = std::function<std::string(Controller::CardLogic& logic, int value)>;
void registerTableOption(const std::string& name, TableOptionHandler handler);

} // namespace Cardora::App

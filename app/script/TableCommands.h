#pragma once

// The driver commands of the card table: open, state, option, deal, drag and stock. Input
// commands go through the real pointer path (press, moves, release delivered by the engine's
// event system) and then run frames while a card flight or auto-complete plays.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

// `open` and `option` know the games of the driver's registry: a game opens by its name, and
// `option NAME VALUE` goes to the option of that name of the open table's game.
void registerTableCommands(ScriptDriver& driver);

} // namespace Cardora::App

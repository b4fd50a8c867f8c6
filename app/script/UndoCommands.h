#pragma once

// The driver's undo command: `undo`, a press of the table's undo button through the real
// pointer path. A button that is missing, hidden, not interactable or covered by a window is
// a failure, as it would be for a player.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerUndoCommands(ScriptDriver& driver);

} // namespace Cardora::App

#pragma once

// The driver's additions for the Freecell table: the new-game options `option cells 1|2|4` and
// `option difficulty 0|1` (random or easy deals), taken as the new-game dialog's toggles would
// take them. The count can be chosen only while the dialog lets a player choose it, that is for
// a Random game.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerFreecellCommands(ScriptDriver& driver);

} // namespace Cardora::App

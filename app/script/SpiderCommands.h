#pragma once

// The driver's additions for the Spider table: the new-game option `option suits 0|1|2` (one,
// two or four suits), taken as the new-game dialog's suit toggle would take it.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerSpiderCommands(ScriptDriver& driver);

} // namespace Cardora::App

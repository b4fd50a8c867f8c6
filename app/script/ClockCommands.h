#pragma once

// The wall-clock command of the driver:
//   clock YYYY-MM-DDTHH:MM:SS   pins the wall clock (local date and time of day) to that moment;
//                               from then on the frames advance it. Answers {"clock":"..."}.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerClockCommands(ScriptDriver& driver);

} // namespace Cardora::App

#pragma once

// The local-notifications command of the driver:
//   notifications   the notifications pending on the device's (stand-in) service:
//                   {"scheduled":[{"id":N,"channel":"…","title":"…","text":"…",
//                                  "at":"YYYY-MM-DDTHH:MM:SS"}]}, earliest fire time first
//                   (equal times in the order they were scheduled). Read from the live
//                   reminders' service, or from the data folder's file when none is running.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerNotificationsCommands(ScriptDriver& driver);

} // namespace Cardora::App

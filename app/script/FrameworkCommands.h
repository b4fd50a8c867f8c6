#pragma once

// The framework's driver commands:
//   boot [SETTINGS.json]    runs the start-up scene as the window app does (the settings
//                           asset read from that file when given) until the game scene has
//                           loaded, the start-up stopped, or it waits for the player (the
//                           terms dialog, a splash button); answers the start-up object
//   consent accept|decline  clicks that button of the open terms-of-service dialog, then
//                           runs the start-up on as boot does
//   post ID [JSON]          posts on the message bus, with the JSON object as payload
//   fprefs get KEY          a value of the framework preferences file (read before boot,
//                           the file is opened with the default key, as any early reader would)
//
// The start-up object:
//   {"scene":"klondike","step":"game","termsDialog":false,"consentDialog":false,
//    "splashButton":false,"consent":{"terms":"yes","Publicidad":"yes","Analiticas":"yes"},
//    "quit":false}
// with "exitCode" added once the application asked to quit.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerFrameworkCommands(ScriptDriver& driver);

} // namespace Cardora::App

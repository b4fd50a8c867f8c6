#pragma once

// The driver commands of the game session: keys, on-screen buttons and option toggles, and the
// application's pause and focus notifications.
//   key NAME                  a key press (a, escape, space, return, backspace, z, h, n, u, f1)
//   press HANDLER             a pointer click on the on-screen button whose handler has that
//                             name ("OnClickPlayBtn", "OnClickModalReplay", "HintButtonAction");
//                             refused when the button is hidden, not interactable or covered
//   toggle CLASS.FIELD on|off a pointer click on that toggle, when it is not already so
//                             ("KlondikeCardLogic._threeDrawRuleToggle on")
//   pause / resume            the application pause / resume notifications
//   focus on|off              the focus notifications
// Input commands deliver their click in one frame and then run frames while a card flight or
// auto-complete plays; every command answers the state object of the open table.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerSessionCommands(ScriptDriver& driver);

} // namespace Cardora::App

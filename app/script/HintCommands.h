#pragma once

// The driver commands of hints and auto-complete: `hint` (a press of the hint button),
// `autocomplete` (a press of the auto-complete button) and `tap CARD` (a click on a card).
// Each goes through the real pointer path on the spot a player would touch, and refuses what a
// player could not do: a hidden or disabled button, a card that is not shown or lies wholly
// under others. Afterwards frames run while a hint flight or auto-complete plays, so the answer
// shows the table after the move.

#include "app/script/ScriptDriver.h"

namespace Cardora::App {

void registerHintCommands(ScriptDriver& driver);

} // namespace Cardora::App

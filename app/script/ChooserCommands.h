#pragma once

// The driver commands of the chooser: `open` with no game (or `open chooser`), `choose SCENE`,
// `back` and `touch N`; and `state`, which answers the chooser's state while it is the open
// scene and marks a table open over it with "overlay":true. Registered after the table
// commands, whose `state` it takes over.

#include "app/script/ScriptDriver.h"

#include <string>

namespace Cardora::App {

// Loads the chooser (single load) and answers its state after half a second of frames.
std::string openChooser(ScriptDriver& driver);

void registerChooserCommands(ScriptDriver& driver);

} // namespace Cardora::App

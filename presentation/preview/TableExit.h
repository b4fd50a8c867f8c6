#pragma once

// Where a player goes who leaves a table (Escape, or Leave in the exit window). A table opened
// from the chooser goes back to it; a table opened on its own quits the program. The chooser
// installs the way back while it is loaded; the table only asks.

#include <functional>

namespace Cardora::Presentation::TableExit {

// Takes the player away from the open table; false when it did not (no game is open over the
// chooser), so the table does what it does on its own.
using Handler = std::function<bool()>;

// One handler for the process, kept until its owner clears it.
void install(const void* owner, Handler handler);
// Clears the handler when `owner` installed it; a later owner's handler stays.
void clear(const void* owner);

// True when the installed handler took the player away from the table.
bool leave();

} // namespace Cardora::Presentation::TableExit

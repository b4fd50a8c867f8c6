#pragma once

// The running application's data as an export or import sees it: the installed engine store,
// the process-wide framework file, the data folder and the saved-game keys of every installed
// game; and the fixed file the settings window writes to and reads from, so that the player
// needs no file chooser.

#include "framework/DataExport.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Cardora::App {

inline constexpr const char* kHomeBackupName = "cardora-backup.json";

Norvell::PlayerDataPlaces applicationDataPlaces();

// "$HOME/cardora-backup.json"; nothing when HOME is unset or empty.
std::optional<std::filesystem::path> homeBackupFile();

// The text with every path inside the home folder written from "~/", short enough for a line
// under the buttons.
std::string withHomeShortened(std::string text);

} // namespace Cardora::App

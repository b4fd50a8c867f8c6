#pragma once

// What the window app and the script driver share before the first frame: the data and
// assets folders, the development flag and the on-disk preferences store.

#include <filesystem>
#include <optional>
#include <string>

namespace Cardora::App {

struct CommonOptions {
    std::optional<std::filesystem::path> dataDir;
    bool development = false;
    bool verbose = false; // the window shows every log line on standard error too
};

// The generated assets: $CARDORA_ASSETS, else an "assets" folder beside the program or one
// level up, else the installed share/cardora beside the program's bin folder, else the build
// tree's own.
std::filesystem::path findAssetsFolder(const char* argv0);

// Sets the folders and flags and opens the preferences store in the data folder.
void setUpApplication(const CommonOptions& options, const std::filesystem::path& assets);

// The framework preferences file in the security mode the packaged settings give it, as the
// start-up scene sets it; for the commands that work on the player's data without starting up.
void setUpFrameworkFile();

// The window's log: every line to kLogFileName in the data folder (the previous run's kept
// beside it as kLogFileName + ".1"), and on standard error only warnings and errors unless
// verbose. Without a file the log stays on standard error in full. Call after
// setUpApplication.
void keepLogInDataFolder(bool verbose);

// The file of the engine's preferences store inside the data folder.
inline constexpr const char* kPreferencesFileName = "preferences.db";
inline constexpr const char* kLogFileName = "cardora.log";

} // namespace Cardora::App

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
};

// The generated assets: $CARDORA_ASSETS, else an "assets" folder beside the program or one
// level up, else the build tree's own.
std::filesystem::path findAssetsFolder(const char* argv0);

// Sets the folders and flags and opens the preferences store in the data folder.
void setUpApplication(const CommonOptions& options, const std::filesystem::path& assets);

// The framework preferences file in the security mode the packaged settings give it, as the
// start-up scene sets it; for the commands that work on the player's data without starting up.
void setUpFrameworkFile();

// The file of the engine's preferences store inside the data folder.
inline constexpr const char* kPreferencesFileName = "preferences.db";

} // namespace Cardora::App

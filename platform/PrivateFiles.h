#pragma once

// The data folder holds the player's saved games, statistics and device identifier: nothing
// another local user should read. Folders the program creates there are 0700 and its files
// 0600, whatever the umask.

#include <filesystem>
#include <system_error>

namespace Engine {

// Creates `folder` and its missing parents, each new one 0700. Existing folders are left as
// they are (the player may have chosen them). True when the folder exists afterwards.
bool createPrivateFolders(const std::filesystem::path& folder, std::error_code& error);

// Narrows an existing file of ours to 0600; a file that is not there, or not ours to change,
// is left alone.
void makeFilePrivate(const std::filesystem::path& file);

} // namespace Engine

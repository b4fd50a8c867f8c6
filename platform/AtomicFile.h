#pragma once

// Replacing a file so that a crash at any moment leaves either the old contents or the new,
// never a mix or nothing: the bytes go to "<name>.tmp" beside it, reach the device, and the
// temporary file is then renamed over the old one.

// The file is created 0600: everything the program writes this way is the player's own. On a
// failure errno says why.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

enum class AtomicWriteResult { Written, OpenFailed, WriteFailed };

AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// The UTC time as "yyyymmdd-hhmmss", the stamp in the names of files kept aside.
std::string utcFileStamp(std::chrono::system_clock::time_point when);

} // namespace Engine

#pragma once

// Reading a whole file that came from outside the program (a settings asset, a framework
// file, an imported backup) without trusting what the path names: a folder, a device such as
// /dev/zero, a pipe or a file far larger than any the program writes is refused with a
// sentence that says why, instead of throwing or reading forever.
//
//     std::string why;
//     std::optional<std::string> text = Engine::readRegularFile(path, 1 << 20, &why);
//     if (!text)
//         Engine::Log::error("Settings: " + why);   // "/x/y is a folder, not a file"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Files the program itself writes stay well below this; anything larger is not ours.
constexpr std::size_t kMaxReadFileBytes = 64u << 20;

// The whole content of `path` when it is a regular file (links followed) of at most
// `maxBytes` bytes that could be read. Otherwise nothing, and `error` (when given) holds a
// sentence naming the path and the reason. Never throws.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::size_t maxBytes = kMaxReadFileBytes,
                                           std::string* error = nullptr);

// Why `path` cannot be read as a regular file, or nothing when it can (it exists and is a
// regular file); for callers that open the file themselves.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

} // namespace Engine

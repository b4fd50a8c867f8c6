#pragma once

// Replacing a file so that a crash at any moment leaves either the old contents or the new,
// never a mix or nothing: the bytes go to "<name>.tmp" beside it, reach the device, and the
// temporary file is then renamed over the old one.

#include <filesystem>
#include <string_view>

namespace Norvell {

enum class AtomicWriteResult { Written, OpenFailed, WriteFailed };

AtomicWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

} // namespace Norvell

/*
 * Reads the text of an optional configuration file and logs why the defaults apply when there is
 * none to use. The header's loader calls the reader first, and the not-an-object warning only if
 * parsing then fails.
 */
#include "platform/StandInConfigFile.h"

#include "platform/FileRead.h"
#include "platform/Log.h"

namespace Engine {

std::optional<std::string> readStandInConfigText(const std::filesystem::path& path,
                                                 std::string_view logPrefix, std::size_t maxBytes,
                                                 bool noteMissing) {
    // The error_code form does not throw: when the check itself fails it gives false, so the file
    // counts as missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (noteMissing)
            Log::info(std::string(logPrefix) + "no " + path.filename().string() +
                      ", using the default configuration");
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = readRegularFile(path, maxBytes, &why);
    if (!text)
        Log::warning(std::string(logPrefix) + why + "; using the default configuration");
    return text;
}

void warnStandInConfigNotAnObject(const std::filesystem::path& path, std::string_view logPrefix) {
    Log::warning(std::string(logPrefix) + path.string() +
                 " is not a JSON object; using the default configuration");
}

} // namespace Engine

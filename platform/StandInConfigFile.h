#pragma once

// The optional configuration file of a stand-in service, in the data folder: a small JSON
// object that makes the service behave otherwise (fail, answer late). It is outside input: a
// file that cannot be read, or is not such an object, gives the defaults with a warning.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The file's text; nothing when it is missing (an info line when `noteMissing`) or cannot be
// read (a warning).
std::optional<std::string> readStandInConfigText(const std::filesystem::path& path,
                                                 std::string_view logPrefix, std::size_t maxBytes,
                                                 bool noteMissing);
void warnStandInConfigNotAnObject(const std::filesystem::path& path, std::string_view logPrefix);

// Config: a default-constructible record with `static std::optional<Config> parse(text)`.
template <class Config>
Config loadStandInConfig(const std::filesystem::path& path, std::string_view logPrefix,
                         std::size_t maxBytes, bool noteMissing) {
    std::optional<std::string> text = readStandInConfigText(path, logPrefix, maxBytes, noteMissing);
    if (!text)
        return {};
    std::optional<Config> config = Config::parse(*text);
    if (!config) {
        warnStandInConfigNotAnObject(path, logPrefix);
        return {};
    }
    return *config;
}

} // namespace Engine

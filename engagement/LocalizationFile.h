#pragma once

// The localization table on disk and its reading. The file is UTF-8 JSON:
//
//     {"base_language": "base",
//      "items": [{"key": "play", "base_value": "Play",
//                 "localized_values": [{"language": "es", "value": "Jugar"}]}]}
//
// Every item needs a text `key` (unique within the file) and a text `base_value`;
// `localized_values` may be left out (no variants), and `base_language` is kept for the
// people who write the file. Anything else (a root that is not an object, a value of the
// wrong kind, a repeated key) refuses the whole file with a sentence that says where, so a
// broken table is never half shown.
//
// The file comes from the packaged streaming assets, but its name comes from the settings:
// a name that would reach outside that folder is refused before anything is opened.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Oskel {

struct LanguageItem {
    std::string language;
    std::string value;
};

struct LocalizationItem {
    std::string key;
    std::string base_value;
    std::vector<LanguageItem> localized_values;
};

struct LocalizationData {
    std::string base_language;
    std::vector<LocalizationItem> items;
};

// Key → text for one language.
using LocalizedTexts = std::map<std::string, std::string, std::less<>>;

namespace LocalizationFile {

// The file name is the settings' name followed by this.
inline constexpr std::string_view Extension = ".json";
// Every text of a game in a few languages is some tens of kilobytes; far more is not a table.
inline constexpr std::size_t MaxFileBytes = 4u << 20;

// The table, or nothing with `problem` saying what is wrong ("items[2].key is not a text").
std::optional<LocalizationData> Parse(std::string_view text, std::string* problem = nullptr);

// Each item's text for `language`: the value of its first variant of exactly that language,
// else its base value. Nothing, with `problem` naming the key, when a key comes twice.
std::optional<LocalizedTexts> TextsFor(const LocalizationData& data, std::string_view language,
                                       std::string* problem = nullptr);

// Why `fileName` may not name a file of the streaming-assets folder (empty, absolute, a ".."
// step, a backslash or a NUL byte), or nothing when it may. Subfolders are fine.
std::optional<std::string> UnsafeName(std::string_view fileName);

// fileName + ".json" inside `folder`; only for a name UnsafeName accepts.
std::filesystem::path PathOf(const std::filesystem::path& folder, std::string_view fileName);

// The table as text that Parse reads back to the same table.
std::string ToJson(const LocalizationData& data);

// One whole load: the name checked, the file read and parsed, the texts of `language` picked.
struct Outcome {
    enum class Status { Loaded, UnsafeName, Missing, Unreadable, Invalid };
    Status status = Status::Invalid;
    LocalizedTexts texts;
    // The sentence to log when not Loaded.
    std::string error;
};
Outcome Load(const std::filesystem::path& folder, std::string_view fileName,
             std::string_view language);

} // namespace LocalizationFile
} // namespace Oskel

#pragma once

// The build step that joins the translation fragments (assets/localization/*.json, one or more
// per area of the game) into the one table the game ships. A fragment is itself a table:
//
//     {"base_language": "en",
//      "items": [{"key": "table.settings.title", "base_value": "Settings",
//                 "localized_values": [{"language": "es", "value": "Ajustes"},
//                                      {"language": "fr", "value": "Paramètres"},
//                                      {"language": "de", "value": "Einstellungen"}]}]}
//
// Every item must carry every translated language exactly once, non-empty and with the same
// "{0}" placeholders as its base value, and no key may come twice across all fragments; any
// fault refuses the whole merge with sentences that name the file and the key, so a text
// without its translations never reaches a build.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Cardora::Localization {

inline constexpr std::string_view BaseLanguage = "en";
inline constexpr std::string_view TranslatedLanguages[] = {"es", "fr", "de"};

struct Fragment {
    // Named in every complaint about it.
    std::string name;
    std::string text;
};

struct MergeResult {
    // The shipped table, items sorted by key; empty when refused.
    std::string table;
    // One sentence per fault; the merge succeeded when there is none.
    std::vector<std::string> problems;
    std::size_t items = 0;
    bool ok() const { return problems.empty(); }
};

MergeResult merge(const std::vector<Fragment>& fragments);

// Every *.json file of `folder`, by name.
std::vector<Fragment> readFragments(const std::filesystem::path& folder,
                                    std::vector<std::string>& problems);

} // namespace Cardora::Localization

#pragma once

// The player's language for texts that code writes as it runs (a score line, a greeting, a
// button caption that changes, the texts of the stand-in services' panels), below the layers
// that know the localization table: the table's manager installs its lookup here; with none
// installed, or for a key the table lacks, every lookup answers the English text the caller
// passes, so nothing is ever blank.
//
//     label->setText(Engine::TextCatalog::get("table.win.title", "You won!"));
//     label->setText(Engine::TextCatalog::format("table.stats.games", "{0} games", {count}));
//
// Static labels of a scene use Oskel::LocalizedText instead, which also follows a change of
// language; code that sets texts itself reads `version()` to know when to set them again.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::TextCatalog {

// The text of `key` in the player's language, or `english` when there is none.
std::string get(std::string_view key, std::string_view english);

// get(), then "{0}", "{1}", ... replaced by the arguments in order.
std::string format(std::string_view key, std::string_view english,
                   std::initializer_list<std::string_view> arguments);
// The replacement alone, for a pattern already looked up.
std::string substitute(std::string_view pattern, std::initializer_list<std::string_view> arguments);

using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
// The localization manager's lookup; an empty one returns every lookup to English.
void install(Lookup lookup);
// Counts the changes of language (each install and each finished load calls languageChanged).
std::uint64_t version();
void languageChanged();

} // namespace Engine::TextCatalog

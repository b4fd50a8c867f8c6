#pragma once

// The backup document of the player's data: every key of the engine's preferences store (saved
// games, statistics, appearance) and the framework preferences file's table (the settings), as
// one JSON object:
//
//     {"format":"cardora-backup","version":1,"app":"0.1.0","written":"2024-05-01T12:00:00Z",
//      "store":{"KlondikeLastGame":{"kind":"string","value":"{…}"},
//               "WinBestScore":{"kind":"int","value":1200}},
//      "settings":{"Sound":{"kind":"bool","value":true},
//                  "Later":{"kind":"unread","type":"System.Decimal","value":"1.5"}}}
//
// Store kinds are "int", "float" and "string"; the settings add "bool", and "unread" for an
// entry of a type this build cannot read, kept word for word. Reading checks the whole
// document and answers nothing, with a sentence, at the first thing out of place, so that an
// import either takes everything or nothing.

#include "framework/PlayerPrefsValue.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvell {

inline constexpr std::string_view DataFormatName = "cardora-backup";
inline constexpr int DataFormatVersion = 1;

// Sizes far past anything the game writes: the store holds tens of keys and a saved game is a
// few hundred kilobytes, so a document past these was not written by us.
inline constexpr std::size_t MaxDataDocumentBytes = 48u << 20;
inline constexpr std::size_t MaxDataEntries = 100000;
inline constexpr std::size_t MaxDataKeyBytes = 1024;

using StoreEntries = std::map<std::string, Engine::PreferenceValue, std::less<>>;

struct PlayerData {
    StoreEntries store;
    PlayerPrefsTable settings;
};

// What the reader needs to know about the game's keys.
struct DataRules {
    // Store keys whose text is itself a JSON document (the saved games).
    std::vector<std::string> jsonTextKeys;
};

struct DataDocumentInfo {
    std::string appVersion;
    std::string writtenAt; // UTC, "yyyy-mm-ddThh:mm:ssZ"
};

// Why an entry cannot go into a document (or come out of one), or nothing when it can: a key
// that is empty or too long, a float that is not finite or not a float, a saved game whose
// text is not JSON.
std::optional<std::string> StoreEntryProblem(std::string_view key,
                                             const Engine::PreferenceValue& value,
                                             const DataRules& rules);
std::optional<std::string> SettingsEntryProblem(std::string_view key,
                                                const PlayerPrefsValue& value);

// Writes a settings value's "kind" and "value" fields (and "type" for an unread one) into the
// object being written, as the document and the driver's `fprefs get` show it.
void WriteSettingsValue(Engine::Json::Writer& out, const PlayerPrefsValue& value);

// The document's text. Every entry is written as it is; callers leave out what the entry
// checks above refuse.
std::string WriteDataDocument(const PlayerData& data, const DataDocumentInfo& info);

// The data of a document, or nothing with `why` saying what is wrong ("the entry
// \"Volume\" of the store holds a float that is not finite").
std::optional<PlayerData> ReadDataDocument(std::string_view text, const DataRules& rules,
                                           std::string& why);

} // namespace Norvell

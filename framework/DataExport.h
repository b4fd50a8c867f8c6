#pragma once

// Writing the player's data to one backup document (see DataDocument.h for its form):
//
//     Norvell::PlayerDataPlaces places{&Engine::prefs(), &Norvell::PlayerPrefs::File(),
//                                      Engine::Application::persistentDataPath(), rules};
//     Norvell::ExportResult result = Norvell::ExportPlayerData(places, home / "backup.json");
//     show(result.message);   // "Exported 14 store entries and 3 settings to …"
//
// The file is written whole or not at all: into a temporary file beside it, created 0600, then
// renamed over it. Entries a document cannot hold (a decimal number that is not finite, a saved
// game that is not JSON) are left out with a warning each, so that every export imports.

#include "framework/DataDocument.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace Norvell {

class PreferencesFile;

// Where the player's data lives, and what the document needs to know of the game's keys.
struct PlayerDataPlaces {
    Engine::PreferencesStore* store = nullptr;
    PreferencesFile* settings = nullptr;
    // Where an import keeps the data it replaces.
    std::filesystem::path dataFolder;
    DataRules rules;
};

struct ExportResult {
    bool ok = false;
    // One sentence for the player: what was written where, or what went wrong.
    std::string message;
    // What went wrong, without the sentence around it; empty on success.
    std::string failure;
    std::size_t storeEntries = 0;
    std::size_t settingsEntries = 0;
    std::size_t leftOut = 0;
};

using DataClock = std::chrono::system_clock;

// The data of both places as a document can hold it; what it cannot is logged, counted in
// `leftOut` and left out.
PlayerData CollectPlayerData(const PlayerDataPlaces& places, std::size_t& leftOut);

ExportResult ExportPlayerData(const PlayerDataPlaces& places, const std::filesystem::path& file,
                              DataClock::time_point now = DataClock::now());

// The UTC time as the document shows it ("2024-05-01T12:00:00Z"); file names take
// Engine::utcFileStamp.
std::string UtcDocumentTime(DataClock::time_point when);

} // namespace Norvell

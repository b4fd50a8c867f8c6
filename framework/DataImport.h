#pragma once

// Restoring the player's data from a backup document (DataExport writes them):
//
//     Norvell::ImportResult result = Norvell::ImportPlayerData(places, home / "backup.json");
//     show(result.message);   // "Imported 14 store entries and 3 settings from …"
//
// The whole document is checked before anything changes; a file that is not one (not JSON,
// cut short, of another format or a newer version, an entry out of place, a folder, a device,
// a file far too large) is refused with a sentence and leaves the data as it was. Only then is
// the current data kept aside, as an export named "before-import-<UTC yyyymmdd-hhmmss>.json"
// in the data folder, and the store's contents and the settings table replaced by the
// document's.
//
// A running game keeps the old data in its objects: whoever imports while a table is open must
// stop that table from writing it back (the settings window reloads the scene).

#include "framework/DataExport.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Norvell {

struct ImportResult {
    bool ok = false;
    // One sentence for the player: what was imported and where the old data went, or why
    // nothing was.
    std::string message;
    std::size_t storeEntries = 0;
    std::size_t settingsEntries = 0;
    // The export of the data from before the import; empty until it was written.
    std::filesystem::path keptAside;
};

ImportResult ImportPlayerData(const PlayerDataPlaces& places, const std::filesystem::path& file,
                              DataClock::time_point now = DataClock::now());

// A name in `folder` for the data kept aside at `now` that no file has yet.
std::filesystem::path BeforeImportPath(const std::filesystem::path& folder,
                                       DataClock::time_point now);

} // namespace Norvell

#include "framework/DataImport.h"

#include "framework/PreferencesFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Log.h"
#include "platform/PrivateFiles.h"

#include <optional>
#include <system_error>

namespace Norvell {

namespace {

namespace fs = std::filesystem;

using Engine::PreferenceKind;
using Engine::PreferenceValue;

ImportResult refused(const std::string& why) {
    Engine::Log::error("Import: " + why + "; nothing was imported");
    ImportResult result;
    result.message = "Nothing was imported: " + why + ".";
    return result;
}

void put(Engine::PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    switch (value.kind) {
    case PreferenceKind::Int:
        store.setInt(key, value.intValue);
        break;
    case PreferenceKind::Float:
        store.setFloat(key, value.floatValue);
        break;
    case PreferenceKind::String:
        store.setString(key, value.stringValue);
        break;
    }
}

bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case PreferenceKind::Int:
        return a.intValue == b.intValue;
    case PreferenceKind::Float:
        return a.floatValue == b.floatValue;
    case PreferenceKind::String:
        return a.stringValue == b.stringValue;
    }
    return false;
}

// The store as the document has it, apart from the stamp: it completes the key of this
// installation's framework file, which is encrypted with it, so a stamp brought from another
// installation would leave the file the program writes next unreadable at the next start.
// The document's stamp counts only where the store has none.
StoreEntries storeAfterImport(const Engine::PreferencesStore& store, StoreEntries entries) {
    if (std::optional<PreferenceValue> stamp = store.get(PreferencesFile::StampKey))
        entries.insert_or_assign(std::string(PreferencesFile::StampKey), std::move(*stamp));
    return entries;
}

// The first key the store does not hold as `wanted` says, or nothing. A failed write is only
// logged by the store, and an import that silently kept half would be worse than none.
std::optional<std::string> missedKey(const Engine::PreferencesStore& store,
                                     const StoreEntries& wanted) {
    std::vector<std::string> keys = store.keys();
    for (const std::string& key : keys)
        if (!wanted.count(key))
            return key;
    for (const auto& [key, value] : wanted) {
        std::optional<PreferenceValue> stored = store.get(key);
        if (!stored || !sameValue(*stored, value))
            return key;
    }
    return std::nullopt;
}

} // namespace

fs::path BeforeImportPath(const fs::path& folder, DataClock::time_point now) {
    const std::string stem = "before-import-" + Engine::utcFileStamp(now);
    fs::path path = folder / (stem + ".json");
    std::error_code error;
    for (int n = 2; fs::exists(path, error) || fs::is_symlink(path, error); ++n)
        path = folder / (stem + "-" + std::to_string(n) + ".json");
    return path;
}

ImportResult ImportPlayerData(const PlayerDataPlaces& places, const fs::path& file,
                              DataClock::time_point now) {
    if (!places.store || !places.settings)
        return refused("the player's data is not open");
    std::string why;
    std::optional<std::string> text = Engine::readRegularFile(file, MaxDataDocumentBytes, &why);
    if (!text)
        return refused(why);
    std::optional<PlayerData> data = ReadDataDocument(*text, places.rules, why);
    if (!data)
        return refused(file.string() + " cannot be restored: " + why);
    if (places.store->isInMemory())
        return refused("the data folder cannot be written, so nothing imported would be kept");

    std::error_code error;
    if (!Engine::createPrivateFolders(places.dataFolder, error))
        return refused("the data folder " + places.dataFolder.string() +
                       " cannot be made: " + error.message());
    const fs::path aside = BeforeImportPath(places.dataFolder, now);
    ExportResult keep = ExportPlayerData(places, aside, now);
    if (!keep.ok)
        return refused("the current data could not be kept aside first (" + keep.failure + ")");

    ImportResult result;
    result.keptAside = aside;
    const StoreEntries wanted = storeAfterImport(*places.store, std::move(data->store));
    places.store->deleteAll();
    for (const auto& [key, value] : wanted)
        put(*places.store, key, value);
    places.settings->ReplaceTable(std::move(data->settings));
    const bool settingsWritten = places.settings->Flush();
    // The store keeps what it could not write in memory, so only the flush can tell.
    const bool storeWritten = places.store->save();

    std::optional<std::string> key = missedKey(*places.store, wanted);
    if (key || !settingsWritten || !storeWritten) {
        std::string what = "the settings file could not be written";
        if (key)
            what = "the store did not take \"" + *key + "\"";
        else if (!storeWritten)
            what = "the store could not be written";
        result.message = "The import did not complete (" + what +
                         "); the data from before it is kept in " + aside.string() + ".";
        Engine::Log::error("Import: " + result.message);
        return result;
    }
    result.ok = true;
    result.storeEntries = wanted.size();
    result.settingsEntries = places.settings->Table().size();
    result.message = "Imported " + std::to_string(result.storeEntries) + " store entries and " +
                     std::to_string(result.settingsEntries) + " settings from " + file.string() +
                     "; the data from before is kept in " + aside.string() + ".";
    Engine::Log::info("Import: " + result.message);
    return result;
}

} // namespace Norvell

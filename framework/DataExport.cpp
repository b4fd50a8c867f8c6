/*
 * Collects the player's data from the store and the settings, makes one backup document of it and
 * puts that in place of the target file. ExportPlayerData rules out unusable places and targets
 * first, then collects, and reads its own text back before the file is touched. Entries a document
 * cannot hold are logged and counted on the way, while a failure that ends the export goes through
 * `failed`, which logs it and builds the result.
 */
#include "framework/DataExport.h"

#include "framework/PreferencesFile.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace Norvell {

namespace {

namespace fs = std::filesystem;

std::string utcText(DataClock::time_point when, const char* format) {
    std::time_t seconds = DataClock::to_time_t(when);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one between threads.
    gmtime_r(&seconds, &utc);
    // The document's time takes 20 characters and a terminator. A longer format must still fit, as
    // strftime leaves the buffer's contents unspecified when it does not.
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

void leaveOut(const std::string& problem, std::size_t& leftOut) {
    Engine::Log::warning("Export: " + problem + "; it is left out of the backup");
    ++leftOut;
}

ExportResult failed(std::string why) {
    Engine::Log::error("Export: " + why);
    ExportResult result;
    result.message = "Could not export the data: " + why + ".";
    // Moved last, because the message above still reads it.
    result.failure = std::move(why);
    return result;
}

} // namespace

std::string UtcDocumentTime(DataClock::time_point when) {
    return utcText(when, "%Y-%m-%dT%H:%M:%SZ");
}

PlayerData CollectPlayerData(const PlayerDataPlaces& places, std::size_t& leftOut) {
    PlayerData data;
    if (places.store)
        for (const std::string& key : places.store->keys()) {
            std::optional<Engine::PreferenceValue> value = places.store->get(key);
            if (!value)
                continue; // deleted between the listing and the read
            if (std::optional<std::string> problem = StoreEntryProblem(key, *value, places.rules))
                leaveOut(*problem, leftOut);
            else
                data.store.emplace(key, std::move(*value));
        }
    if (places.settings)
        for (const auto& [key, value] : places.settings->Table()) {
            if (std::optional<std::string> problem = SettingsEntryProblem(key, value))
                leaveOut(*problem, leftOut);
            else
                data.settings.emplace(key, value);
        }
    return data;
}

ExportResult ExportPlayerData(const PlayerDataPlaces& places, const fs::path& file,
                              DataClock::time_point now) {
    if (!places.store || !places.settings)
        return failed("the player's data is not open");
    // Only a file is ever replaced; a folder or a device of that name stays as it is.
    std::error_code error;
    // A lookup that fails does not throw but counts as no file there, and the export goes on.
    if (fs::exists(file, error))
        if (std::optional<std::string> why = Engine::notARegularFile(file))
            return failed(*why);

    // The count of left-out entries goes straight into this result. A later failure returns a
    // fresh one from `failed`, so only a successful export reports it.
    ExportResult result;
    PlayerData data = CollectPlayerData(places, result.leftOut);
    const std::string text =
        WriteDataDocument(data, {Engine::Application::version(), UtcDocumentTime(now)});
    // What could not be read back (text that is not UTF-8 can turn two keys into one) would
    // only be found at the import, when the data it should restore may be gone.
    std::string why;
    if (text.empty() || !ReadDataDocument(text, places.rules, why))
        return failed("the data does not make a readable backup (" + why + ")");

    switch (Engine::writeFileAtomically(file, text)) {
    case Engine::AtomicWriteResult::OpenFailed: {
        // Saved at once, since building the message below may itself change errno.
        const int openError = errno;
        return failed("cannot create " + Engine::temporaryPathFor(file).string() + ": " +
                      std::strerror(openError));
    }
    case Engine::AtomicWriteResult::WriteFailed:
        return failed("cannot write " + file.string());
    case Engine::AtomicWriteResult::Written:
        break;
    }
    result.ok = true;
    // Counted from the collected data, so left-out entries are not included: 15 store keys, one of
    // them an infinite float, give 14 here and "(1 left out, see the log)" in the message.
    result.storeEntries = data.store.size();
    result.settingsEntries = data.settings.size();
    result.message = "Exported " + std::to_string(result.storeEntries) + " store entries and " +
                     std::to_string(result.settingsEntries) + " settings to " + file.string();
    if (result.leftOut > 0)
        result.message += " (" + std::to_string(result.leftOut) + " left out, see the log)";
    result.message += ".";
    Engine::Log::info("Export: " + result.message);
    return result;
}

} // namespace Norvell

/*
 * Gathers the places where the running game keeps its data, names the backup file in the home
 * folder, and shortens home paths for display.
 */
#include "table/PlayerDataBackup.h"

#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "table/GameRegistry.h"

#include <cstdlib>

namespace Cardora::App {

Norvell::PlayerDataPlaces applicationDataPlaces() {
    Norvell::PlayerDataPlaces places;
    places.store = &Engine::prefs();
    places.settings = &Norvell::PlayerPrefs::File();
    places.dataFolder = Engine::Application::persistentDataPath();
    places.rules.jsonTextKeys = installedGames().savedGameKeys();
    return places;
}

std::optional<std::filesystem::path> homeBackupFile() {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return std::nullopt;
    return std::filesystem::path(home) / kHomeBackupName;
}

std::string withHomeShortened(std::string text) {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return text;
    std::string prefix = home;
    if (prefix.back() != '/')
        prefix += '/';
    // The slash ending the prefix keeps "/home/user2/x" whole when HOME is "/home/user". Each
    // search resumes two characters on, just past the "~/" put in.
    for (std::size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + 2))
        text.replace(at, prefix.size(), "~/");
    return text;
}

} // namespace Cardora::App

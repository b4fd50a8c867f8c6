#pragma once

// A data folder of the test's own: while the object lives, the application's data folder
// (Engine::Application::persistentDataPath) is a fresh folder under the system's temporary
// folder, so nothing a test makes the game keep there (a rejected saved game, say) reaches the
// player's real one. The folder is removed with everything in it when the object goes, and
// the data folder named before is named again.

#include "platform/Application.h"
#include "tests/framework/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace CardoraTest {

class ScopedDataFolder {
public:
    ScopedDataFolder() : _previous(Engine::Application::persistentDataPath()) {
        Engine::Application::setPersistentDataPath(_folder.path());
    }
    ~ScopedDataFolder() { Engine::Application::setPersistentDataPath(_previous); }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& path() const { return _folder.path(); }

    // The files the game has kept aside in the data folder's "rejected" folder, by name.
    std::vector<std::filesystem::path> rejectedFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path() / "rejected", error))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Whether the rejected saved game of `key` was kept aside as the one file of the rejected
    // folder: "<key>-<yyyymmdd-hhmmss>.json", holding exactly `text`, readable by its owner
    // only, in a folder only its owner can enter.
    ::testing::AssertionResult keptAsideOnce(const std::string& key,
                                             const std::string& text) const {
        std::vector<std::filesystem::path> files = rejectedFiles();
        if (files.size() != 1)
            return ::testing::AssertionFailure() << files.size() << " files kept aside";
        const std::string name = files[0].filename().string();
        if (name.rfind(key, 0) != 0 || !isStampedName(name.substr(key.size())))
            return ::testing::AssertionFailure() << "kept as " << name;
        if (readFile(files[0]) != text)
            return ::testing::AssertionFailure() << name << " holds another text";
        namespace fs = std::filesystem;
        if (fs::status(files[0]).permissions() != (fs::perms::owner_read | fs::perms::owner_write))
            return ::testing::AssertionFailure() << name << " may be read by others";
        if (fs::status(files[0].parent_path()).permissions() != fs::perms::owner_all)
            return ::testing::AssertionFailure() << "the rejected folder is open to others";
        return ::testing::AssertionSuccess() << name;
    }

private:
    // "-yyyymmdd-hhmmss.json".
    static bool isStampedName(const std::string& rest) {
        const std::string shape = "-dddddddd-dddddd.json";
        if (rest.size() != shape.size())
            return false;
        for (std::size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == 'd' ? rest[i] < '0' || rest[i] > '9' : rest[i] != shape[i])
                return false;
        return true;
    }

    std::filesystem::path _previous;
    TempFolder _folder; // made before the data folder is named, removed after it is given back
};

} // namespace CardoraTest

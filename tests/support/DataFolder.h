#pragma once

// A data folder of the test's own: while the object lives, the application's data folder
// (Engine::Application::persistentDataPath) is a fresh folder under the system's temporary
// folder, so nothing a test makes the game keep there (a rejected saved game, say) reaches the
// player's real one. The folder is removed with everything in it when the object goes, and
// the data folder named before is named again.

#include "platform/Application.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace CardoraTest {

class ScopedDataFolder {
public:
    ScopedDataFolder() : _previous(Engine::Application::persistentDataPath()) {
        static std::atomic<int> counter{0};
        std::random_device random;
        _path = std::filesystem::temp_directory_path() /
                ("cardora-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                 "-" + std::to_string(random()));
        std::filesystem::create_directories(_path);
        Engine::Application::setPersistentDataPath(_path);
    }
    ~ScopedDataFolder() {
        Engine::Application::setPersistentDataPath(_previous);
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // The files the game has kept aside in the data folder's "rejected" folder, by name.
    std::vector<std::filesystem::path> rejectedFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(_path / "rejected", error))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        if (read(files[0]) != text)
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
    std::filesystem::path _path;
};

} // namespace CardoraTest

#pragma once

// Setting a damaged store file aside so a fresh one can take its place. Internal to the store.

#include <chrono>
#include <filesystem>
#include <string>

namespace Engine::PreferencesRecovery {

// "<file>.corrupt-<UTC yyyymmdd-hhmmss>", with "-2", "-3"... appended while that name is taken.
std::filesystem::path asideName(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now);

struct AsideResult {
    bool ok = false;
    std::filesystem::path aside; // where the database file went
    std::string problem;         // why it failed, when it did
};

// Renames the database file to its aside name and moves its write-ahead log and rollback
// journal along with it (a stale log left next to a fresh database would be replayed into it).
// The shared-memory index is only a cache and is removed.
AsideResult setAside(const std::filesystem::path& file);

} // namespace Engine::PreferencesRecovery

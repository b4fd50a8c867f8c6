/*
 * Moves a damaged database and its companion files to an unused time-stamped name, leaving the
 * original name free. setAside() takes that name from asideName(), renames the database first and
 * then its logs, and reports file system errors through AsideResult.
 */
#include "platform/PreferencesRecovery.h"

#include "platform/AtomicFile.h"
#include "platform/PreferencesSqlite.h"

#include <system_error>

namespace Engine::PreferencesRecovery {
namespace {

using Sqlite::withSuffix;

// The link itself is examined, not its target, so a dangling symbolic link also counts as taken.
bool present(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

} // namespace

std::filesystem::path asideName(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now) {
    std::filesystem::path base = file;
    base += ".corrupt-" + utcFileStamp(now);
    std::filesystem::path candidate = base;
    // A leftover log also blocks a name, since the later rename of the log could replace it.
    for (int attempt = 2; present(candidate) || present(withSuffix(candidate, "-wal")); ++attempt) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(attempt);
    }
    return candidate;
}

AsideResult setAside(const std::filesystem::path& file) {
    AsideResult result;
    result.aside = asideName(file, std::chrono::system_clock::now());

    std::error_code ec;
    std::filesystem::rename(file, result.aside, ec);
    if (ec) {
        result.problem = "cannot rename it: " + ec.message();
        return result;
    }
    for (const char* companion : {"-wal", "-journal"}) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (!present(from))
            continue;
        std::filesystem::rename(from, withSuffix(result.aside, companion), ec);
        // A log that cannot be moved is deleted instead, because it must not stay beside a fresh
        // database.
        if (ec && !std::filesystem::remove(from, ec)) {
            result.problem =
                "cannot move \"" + from.string() + "\" out of the way: " + ec.message();
            return result;
        }
    }
    std::filesystem::remove(withSuffix(file, "-shm"), ec);
    result.ok = true;
    return result;
}

} // namespace Engine::PreferencesRecovery

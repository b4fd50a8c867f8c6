#include "platform/PreferencesSqlite.h"
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

// The store's file handling outside SQLite's own: private modes, and reading a store that
// cannot be written.

namespace Engine::Sqlite {
namespace {

std::string answerOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return lastError(db);
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return lastError(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return text != nullptr ? text : "";
}

} // namespace

std::optional<std::string> cannotWrite(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The log and shared-memory files are created beside the store, so the folder must be
    // writable as well as the file.
    if (::access(folder.c_str(), W_OK) != 0)
        return "its folder is read-only: " + std::string(std::strerror(errno));
    if (::access(file.c_str(), W_OK) != 0)
        return "the file is read-only: " + std::string(std::strerror(errno));
    return std::nullopt;
}

void prepareFilesPrivate(const std::filesystem::path& file) {
    const int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) {
        ::close(created);
        return;
    }
    makeFilePrivate(file);
    makeFilePrivate(withSuffix(file, "-wal"));
    makeFilePrivate(withSuffix(file, "-shm"));
}

std::string copyReadOnly(const std::filesystem::path& file, sqlite3* destination) {
    // A log left by a killed process is read through the shared-memory file beside it; with no
    // log there is nothing beyond the file itself, and "immutable" reads it without locking,
    // which needs no write access at all.
    std::error_code error;
    const bool hasLog = std::filesystem::exists(withSuffix(file, "-wal"), error);
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%')
            uri += c == '?' ? "%3f" : c == '#' ? "%23" : "%25";
        else
            uri += c;
    }
    if (!hasLog)
        uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection source(raw);
    if (rc != SQLITE_OK)
        return raw != nullptr ? lastError(raw) : std::string(sqlite3_errstr(rc));
    if (const std::string check = answerOf(raw, "PRAGMA integrity_check(1)"); check != "ok")
        return "integrity check: " + check;
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", raw, "main");
    if (backup == nullptr)
        return lastError(destination);
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return sqlite3_errstr(stepped);
    return {};
}

} // namespace Engine::Sqlite

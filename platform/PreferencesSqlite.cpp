/*
 * Gives the preferences store owning handles, parameter binding, error texts and checkpoints on
 * top of SQLite's C interface. A statement from preparePersistent() can be run many times through
 * short-lived StatementUse objects, each leaving it reset and unbound for the next. Failures come
 * back as result codes, false or null.
 */
#include "platform/PreferencesSqlite.h"

#include "platform/Log.h"

#include <sqlite3.h>

namespace Engine::Sqlite {

void ConnectionCloser::operator()(sqlite3* db) const {
    // Statements are finalized by their owners first; close_v2 still copes if one was missed.
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StatementUse::~StatementUse() {
    if (statement_ == nullptr)
        return;
    // The result is ignored because a failed step is reported again by the reset.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool StatementUse::bindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer, so the buffer must stay unchanged while bound.
    // Parameter indexes start at 1.
    return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

bool StatementUse::bindInt64(int index, long long value) {
    return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool StatementUse::bindDouble(int index, double value) {
    return sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

std::string quotedKey(std::string_view key) {
    constexpr std::size_t kLoggedKeyLength = 80;
    std::string text = "\"";
    text.append(key.substr(0, kLoggedKeyLength));
    // The limit counts bytes: a key of 80 is shown whole, one of 81 loses its last byte and gains
    // the dots.
    if (key.size() > kLoggedKeyLength)
        text.append("...");
    text.append("\"");
    return text;
}

std::string lastError(sqlite3* db) {
    if (db == nullptr)
        return "no database connection";
    const int code = sqlite3_extended_errcode(db);
    return std::string(sqlite3_errmsg(db)) + " (" + sqlite3_errstr(code) + ")";
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

Statement preparePersistent(sqlite3* db, std::string_view sql, int* resultCode) {
    sqlite3_stmt* raw = nullptr;
    // Passing the length lets sql be a view without a terminating zero.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (resultCode != nullptr)
        *resultCode = rc;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool foldLog(sqlite3* db) {
    // TRUNCATE also cuts the log file to zero bytes, which requires that no reader still depends
    // on it.
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    // The low byte holds the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        Log::warning("PreferencesStore: checkpoint postponed, the file is in use (" +
                     lastError(db) + ")");
    else
        Log::error("PreferencesStore: checkpoint failed (" + lastError(db) + ")");
    return false;
}

// Accepts primary and extended codes alike; SQLITE_CORRUPT_INDEX, 779, reduces to 11,
// SQLITE_CORRUPT.
bool meansDamagedFile(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace Engine::Sqlite

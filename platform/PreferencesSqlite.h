#pragma once

// Thin owning wrappers around the SQLite handles the preferences store uses. Internal to the
// store: nothing outside platform/Preferences*.cpp includes this header.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Sqlite {

// The kind column of the preferences table holds these numbers; they are part of the file
// format.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A prepared statement in use: resets it and clears its bindings when the scope ends, so a
// cached statement never keeps a pointer to a caller's buffer or holds a read transaction open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

    // Binds text without copying it; the text must outlive the use.
    bool bindText(int index, std::string_view text);
    bool bindInt64(int index, long long value);
    bool bindDouble(int index, double value);

private:
    sqlite3_stmt* statement_;
};

// A key as the log shows it: in quotes, cut short when long.
std::string quotedKey(std::string_view key);

// The connection's last error as "message (code name)".
std::string lastError(sqlite3* db);

// Runs a statement that returns no rows we care about; answers the SQLite result code.
int execute(sqlite3* db, const char* sql);

// Prepares a statement that will be kept for the life of the connection.
Statement preparePersistent(sqlite3* db, std::string_view sql, int* resultCode);

// Folds the write-ahead log back into the database file and empties it; a failure is logged
// (a file in use by another connection only postpones it). True when it was done.
bool foldLog(sqlite3* db);

// True for the result codes that mean the file itself is damaged or is not a database.
bool meansDamagedFile(int resultCode);

// The file beside the store that SQLite names with a suffix ("-wal", "-shm", "-journal").
inline std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Why an existing store file cannot be written where it is (the file or its folder is
// read-only for this process), or nothing when it can or does not exist yet.
std::optional<std::string> cannotWrite(const std::filesystem::path& file);

// Creates a missing store file empty and 0600 before SQLite opens it, since SQLite gives its
// log and shared-memory files the mode of the database file; narrows existing ones to 0600.
void prepareFilesPrivate(const std::filesystem::path& file);

// Copies the store file at `file`, opened read-only and checked, into `destination`; answers
// what went wrong, or an empty text.
std::string copyReadOnly(const std::filesystem::path& file, sqlite3* destination);

} // namespace Engine::Sqlite

#include "platform/PreferencesStore.h"

#include "platform/Log.h"
#include "platform/PreferencesRecovery.h"
#include "platform/PreferencesSqlite.h"
#include "platform/PrivateFiles.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <system_error>

namespace Engine {
namespace {

// Each committed write appends at least one page to the write-ahead log; past this size the log
// is folded back into the database. Large enough that the per-second statistics writes fold
// rarely, small enough that a saved game of several megabytes folds right after it is written.
constexpr long long kCheckpointAfterBytes = 4LL * 1024 * 1024;
constexpr int kBusyTimeoutMs = 2000;
constexpr std::size_t kLoggedKeyLength = 80;

// The kind column holds these numbers; they are part of the file format.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// The value column has no declared type on purpose: it keeps exactly the storage class it is
// given, so a string such as "123" is never turned into a number.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "kind INTEGER NOT NULL, "
                                     "value)";

std::string quoted(std::string_view key) {
    std::string text = "\"";
    text.append(key.substr(0, kLoggedKeyLength));
    if (key.size() > kLoggedKeyLength)
        text.append("...");
    text.append("\"");
    return text;
}

int kindCode(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int:
        return kKindInt;
    case PreferenceKind::Float:
        return kKindFloat;
    case PreferenceKind::String:
        return kKindString;
    }
    return kKindString;
}

enum class OpenFailure { None, Damaged, Unavailable };

struct OpenAttempt {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    int code = 0; // SQLite's result code, when it gave one
};

OpenAttempt failWith(sqlite3* db, int rc) {
    OpenAttempt attempt;
    attempt.failure =
        Sqlite::meansDamagedFile(rc) ? OpenFailure::Damaged : OpenFailure::Unavailable;
    attempt.reason = db != nullptr ? Sqlite::lastError(db) : std::string(sqlite3_errstr(rc));
    attempt.code = rc;
    return attempt;
}

// Reads the single text answer of a statement such as a pragma.
std::string pragmaText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Sqlite::Statement statement(raw);
    if (*rc != SQLITE_OK)
        return {};
    const int step = sqlite3_step(raw);
    if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        *rc = SQLITE_OK;
        return text != nullptr ? text : "";
    }
    *rc = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    return {};
}

// Walks the whole file and answers the first problem found, or an empty text when it is sound.
std::string integrityProblem(sqlite3* db, int* rc) {
    const std::string answer = pragmaText(db, "PRAGMA integrity_check(1)", rc);
    if (*rc != SQLITE_OK)
        return Sqlite::lastError(db);
    return answer == "ok" ? std::string() : answer;
}

// A sound database of another program whose "preferences" table has other columns is not
// ours to write into; answers what is wrong with it, or an empty text.
std::string schemaProblem(sqlite3* db, int* rc) {
    const std::string found = pragmaText(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", rc);
    if (*rc != SQLITE_OK || found.empty())
        return {};
    sqlite3_stmt* raw = nullptr;
    const int prepared =
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &raw, nullptr);
    Sqlite::Statement probe(raw);
    return prepared == SQLITE_OK ? std::string() : Sqlite::lastError(db);
}

} // namespace

struct PreferencesStore::Impl {
    // Declared first so that it is destroyed last, after every statement is finalized.
    Sqlite::Connection db;
    Sqlite::Statement select;
    Sqlite::Statement exists;
    Sqlite::Statement upsert;
    Sqlite::Statement remove;
    Sqlite::Statement removeAll;
    Sqlite::Statement listKeys;
    bool inMemory = false;
    // An in-memory copy of a file the program may read but not write.
    bool readOnlyCopy = false;
    long long pageSize = 4096;
    int walPages = 0;
    mutable std::mutex mutex;

    // Opens the connection and makes it ready for use; `result` is filled only on success.
    static OpenAttempt openConnection(const std::string& name, bool inMemory,
                                      std::unique_ptr<Impl>& result);

    static int onWalCommit(void* self, sqlite3*, const char*, int pages) {
        static_cast<Impl*>(self)->walPages = pages;
        return SQLITE_OK;
    }

    // Prepares the cached statements; answers the SQLite code of the first failure.
    int prepareStatements() {
        struct Entry {
            Sqlite::Statement* target;
            std::string_view sql;
        };
        const Entry entries[] = {
            {&select, "SELECT kind, value FROM preferences WHERE key = ?1"},
            {&exists, "SELECT 1 FROM preferences WHERE key = ?1"},
            {&upsert,
             "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&remove, "DELETE FROM preferences WHERE key = ?1"},
            {&removeAll, "DELETE FROM preferences"},
            {&listKeys, "SELECT key FROM preferences ORDER BY key"},
        };
        for (const Entry& entry : entries) {
            int rc = SQLITE_OK;
            *entry.target = Sqlite::preparePersistent(db.get(), entry.sql, &rc);
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

    void checkpoint() {
        if (db == nullptr || inMemory)
            return;
        const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                 nullptr, nullptr);
        if (rc == SQLITE_OK) {
            walPages = 0;
        } else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            Log::warning("PreferencesStore: checkpoint postponed, the file is in use (" +
                         Sqlite::lastError(db.get()) + ")");
        } else {
            Log::error("PreferencesStore: checkpoint failed (" + Sqlite::lastError(db.get()) + ")");
        }
    }

    void checkpointIfLarge() {
        if (walPages * pageSize >= kCheckpointAfterBytes)
            checkpoint();
    }

    // Runs one write statement whose parameters are already bound.
    void runWrite(Sqlite::StatementUse& use, const std::string& what) {
        if (sqlite3_step(use.get()) != SQLITE_DONE) {
            Log::error("PreferencesStore: cannot " + what + " (" + Sqlite::lastError(db.get()) +
                       ")");
            return;
        }
        checkpointIfLarge();
    }

    template <class BindValue>
    void write(std::string_view key, PreferenceKind kind, BindValue bindValue) {
        std::lock_guard lock(mutex);
        if (upsert == nullptr)
            return;
        Sqlite::StatementUse use(upsert.get());
        if (!use.bindText(1, key) || !use.bindInt64(2, kindCode(kind)) || !bindValue(use)) {
            Log::error("PreferencesStore: cannot write " + quoted(key) + " (" +
                       Sqlite::lastError(db.get()) + ")");
            return;
        }
        runWrite(use, "write " + quoted(key));
    }

    // Turns a row into a value; a row that does not match its kind (only a file edited by
    // hand can hold one) reads as missing.
    static std::optional<PreferenceValue> decode(sqlite3_stmt* row, std::string_view key) {
        const int kind = sqlite3_column_int(row, 0);
        const int type = sqlite3_column_type(row, 1);
        PreferenceValue value;
        value.kind = PreferenceKind::Int;
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
            if (stored >= std::numeric_limits<int>::min() &&
                stored <= std::numeric_limits<int>::max()) {
                value.intValue = static_cast<int>(stored);
                return value;
            }
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double stored = sqlite3_column_double(row, 1);
            if (!std::isfinite(stored) ||
                std::fabs(stored) <= static_cast<double>(std::numeric_limits<float>::max())) {
                value.kind = PreferenceKind::Float;
                value.floatValue = static_cast<float>(stored);
                return value;
            }
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            value.kind = PreferenceKind::Float;
            value.floatValue = std::numeric_limits<float>::quiet_NaN();
            return value;
        } else if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            value.kind = PreferenceKind::String;
            const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 1));
            const int bytes = sqlite3_column_bytes(row, 1);
            if (text != nullptr)
                value.stringValue.assign(text, static_cast<std::size_t>(bytes));
            return value;
        }
        Log::warning("PreferencesStore: " + quoted(key) +
                     " holds a value that does not match its kind; it reads as missing");
        return std::nullopt;
    }
};

PreferencesStore::PreferencesStore(std::filesystem::path path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

PreferencesStore::~PreferencesStore() = default;

OpenAttempt PreferencesStore::Impl::openConnection(const std::string& name, bool inMemory,
                                                   std::unique_ptr<Impl>& result) {
    auto impl = std::make_unique<Impl>();
    impl->inMemory = inMemory;

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    impl->db.reset(raw);
    if (rc != SQLITE_OK)
        return failWith(raw, rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a log into it: a damaged
    // file is set aside exactly as it was found, its log beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (!inMemory) {
        // Read-only checks first, so a file that fails them has not been changed.
        const std::string problem = integrityProblem(db, &rc);
        if (rc != SQLITE_OK)
            return failWith(db, rc);
        if (!problem.empty())
            return {OpenFailure::Damaged, "integrity check: " + problem};
        const std::string foreign = schemaProblem(db, &rc);
        if (rc != SQLITE_OK)
            return failWith(db, rc);
        if (!foreign.empty())
            return {OpenFailure::Damaged, "not a preferences store: " + foreign};

        const std::string mode = pragmaText(db, "PRAGMA journal_mode = WAL", &rc);
        if (rc != SQLITE_OK)
            return failWith(db, rc);
        if (mode != "wal")
            Log::warning("PreferencesStore: \"" + name + "\" runs in " + mode +
                         " journal mode, write-ahead logging is not available here");
    }
    // FULL flushes the log at every commit, which is what makes a returned set survive a power
    // cut; NORMAL would only survive a killed process.
    rc = Sqlite::execute(db, "PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK)
        rc = Sqlite::execute(db, kCreateTable);
    if (rc == SQLITE_OK)
        rc = impl->prepareStatements();
    if (rc != SQLITE_OK)
        return failWith(db, rc);
    const long long pageSize = std::atoll(pragmaText(db, "PRAGMA page_size", &rc).c_str());
    if (rc == SQLITE_OK && pageSize > 0)
        impl->pageSize = pageSize;
    if (!inMemory) {
        // Replaces SQLite's own automatic checkpoint with the size-based one of this store.
        sqlite3_wal_hook(db, &Impl::onWalCommit, impl.get());
        // A log left behind by a killed process is folded in now rather than at the next write.
        impl->checkpoint();
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result = std::move(impl);
    return {};
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory() {
    std::unique_ptr<Impl> impl;
    const OpenAttempt attempt = Impl::openConnection(":memory:", true, impl);
    if (attempt.failure != OpenFailure::None) {
        // Only an exhausted memory gets here; the store then answers every read with the
        // fallback and drops every write.
        Log::error("PreferencesStore: cannot create an in-memory store (" + attempt.reason + ")");
        impl = std::make_unique<Impl>();
        impl->inMemory = true;
    }
    return std::unique_ptr<PreferencesStore>(new PreferencesStore({}, std::move(impl)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto fallBack = [&](const std::string& reason) {
        Log::error("PreferencesStore: cannot open \"" + name + "\" (" + reason +
                   "); using an in-memory store, nothing will be kept after quit");
        return openInMemory();
    };
    if (file.empty())
        return fallBack("no file name");

    std::error_code ec;
    if (file.has_parent_path() && !createPrivateFolders(file.parent_path(), ec))
        return fallBack("cannot create its folder: " + ec.message());
    if (const std::optional<std::string> why = Sqlite::cannotWrite(file))
        return openReadOnly(file, *why);
    Sqlite::prepareFilesPrivate(file);

    std::unique_ptr<Impl> impl;
    OpenAttempt attempt = Impl::openConnection(name, false, impl);
    if (attempt.failure == OpenFailure::Damaged) {
        const PreferencesRecovery::AsideResult aside = PreferencesRecovery::setAside(file);
        if (!aside.ok)
            return fallBack("it is damaged (" + attempt.reason + ") and " + aside.problem);
        Log::error("PreferencesStore: \"" + name + "\" is damaged (" + attempt.reason +
                   "); kept it aside as \"" + aside.aside.string() +
                   "\" and started a fresh store");
        attempt = Impl::openConnection(name, false, impl);
    }
    if (attempt.failure != OpenFailure::None) {
        // A file system mounted read-only refuses even a process allowed to write anywhere.
        if ((attempt.code & 0xff) == SQLITE_READONLY)
            return openReadOnly(file, attempt.reason);
        return fallBack(attempt.reason);
    }
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(file, std::move(impl)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::openReadOnly(const std::filesystem::path& file,
                                                                 const std::string& why) {
    std::unique_ptr<PreferencesStore> store = openInMemory();
    if (store->impl_->db == nullptr)
        return store;
    const std::string problem = Sqlite::copyReadOnly(file, store->impl_->db.get());
    if (!problem.empty()) {
        Log::error("PreferencesStore: \"" + file.string() + "\" cannot be written (" + why +
                   ") nor read (" + problem +
                   "); using an empty in-memory store, nothing will be kept after quit");
        return store;
    }
    store->impl_->readOnlyCopy = true;
    Log::error("PreferencesStore: \"" + file.string() + "\" cannot be written (" + why +
               "); what it holds was read, but nothing will be saved in this run");
    return store;
}

bool PreferencesStore::isReadOnlyCopy() const {
    return impl_->readOnlyCopy;
}

bool PreferencesStore::hasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->exists == nullptr)
        return false;
    Sqlite::StatementUse use(impl_->exists.get());
    if (!use.bindText(1, key))
        return false;
    const int rc = sqlite3_step(use.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::error("PreferencesStore: cannot read " + quoted(key) + " (" +
                   Sqlite::lastError(impl_->db.get()) + ")");
    return rc == SQLITE_ROW;
}

std::optional<PreferenceValue> PreferencesStore::get(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->select == nullptr)
        return std::nullopt;
    Sqlite::StatementUse use(impl_->select.get());
    if (!use.bindText(1, key))
        return std::nullopt;
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW)
        return Impl::decode(use.get(), key);
    if (rc != SQLITE_DONE)
        Log::error("PreferencesStore: cannot read " + quoted(key) + " (" +
                   Sqlite::lastError(impl_->db.get()) + ")");
    return std::nullopt;
}

int PreferencesStore::getInt(std::string_view key, int fallback) const {
    const std::optional<PreferenceValue> value = get(key);
    return value && value->kind == PreferenceKind::Int ? value->intValue : fallback;
}

float PreferencesStore::getFloat(std::string_view key, float fallback) const {
    const std::optional<PreferenceValue> value = get(key);
    return value && value->kind == PreferenceKind::Float ? value->floatValue : fallback;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view fallback) const {
    std::optional<PreferenceValue> value = get(key);
    if (value && value->kind == PreferenceKind::String)
        return std::move(value->stringValue);
    return std::string(fallback);
}

void PreferencesStore::setInt(std::string_view key, int value) {
    impl_->write(key, PreferenceKind::Int,
                 [value](Sqlite::StatementUse& use) { return use.bindInt64(3, value); });
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    impl_->write(key, PreferenceKind::Float, [value](Sqlite::StatementUse& use) {
        return use.bindDouble(3, static_cast<double>(value));
    });
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    impl_->write(key, PreferenceKind::String,
                 [value](Sqlite::StatementUse& use) { return use.bindText(3, value); });
}

void PreferencesStore::deleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->remove == nullptr)
        return;
    Sqlite::StatementUse use(impl_->remove.get());
    if (use.bindText(1, key))
        impl_->runWrite(use, "delete " + quoted(key));
}

void PreferencesStore::deleteAll() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->removeAll == nullptr)
        return;
    Sqlite::StatementUse use(impl_->removeAll.get());
    impl_->runWrite(use, "delete every key");
}

std::vector<std::string> PreferencesStore::keys() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> result;
    if (impl_->listKeys == nullptr)
        return result;
    Sqlite::StatementUse use(impl_->listKeys.get());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
        const int bytes = sqlite3_column_bytes(use.get(), 0);
        result.emplace_back(text != nullptr ? text : "", static_cast<std::size_t>(bytes));
    }
    if (rc != SQLITE_DONE)
        Log::error("PreferencesStore: cannot list the keys (" + Sqlite::lastError(impl_->db.get()) +
                   ")");
    return result;
}

void PreferencesStore::save() {
    std::lock_guard lock(impl_->mutex);
    impl_->checkpoint();
}

const std::filesystem::path& PreferencesStore::path() const {
    return path_;
}

bool PreferencesStore::isInMemory() const {
    return impl_->inMemory;
}

} // namespace Engine

#include "platform/PreferencesStore.h"

#include "platform/Log.h"
#include "platform/PreferencesRecovery.h"
#include "platform/PreferencesSqlite.h"
#include "platform/PreferencesWriter.h"
#include "platform/PrivateFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <system_error>

namespace Engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;

// The value column has no declared type on purpose: it keeps exactly the storage class it is
// given, so a string such as "123" is never turned into a number.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "kind INTEGER NOT NULL, "
                                     "value)";

using Sqlite::quotedKey;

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

using Value = PreferencesWriter::Value;
// Every key with its value; null for a row that does not match its kind (only a file edited
// by hand holds one), which is a key that reads as missing.
using Values = std::map<std::string, Value, std::less<>>;

// Turns a row (kind, value) into a value, or null when it does not match its kind.
Value decode(sqlite3_stmt* row) {
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    auto value = std::make_shared<PreferenceValue>();
    value->kind = PreferenceKind::Int;
    if (kind == Sqlite::kKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        if (stored >= std::numeric_limits<int>::min() &&
            stored <= std::numeric_limits<int>::max()) {
            value->intValue = static_cast<int>(stored);
            return value;
        }
    } else if (kind == Sqlite::kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double stored = sqlite3_column_double(row, 2);
        if (!std::isfinite(stored) ||
            std::fabs(stored) <= static_cast<double>(std::numeric_limits<float>::max())) {
            value->kind = PreferenceKind::Float;
            value->floatValue = static_cast<float>(stored);
            return value;
        }
    } else if (kind == Sqlite::kKindFloat && type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        value->kind = PreferenceKind::Float;
        value->floatValue = std::numeric_limits<float>::quiet_NaN();
        return value;
    } else if (kind == Sqlite::kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
        value->kind = PreferenceKind::String;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 2));
        const int bytes = sqlite3_column_bytes(row, 2);
        if (text != nullptr)
            value->stringValue.assign(text, static_cast<std::size_t>(bytes));
        return value;
    }
    return nullptr;
}

// Reads every row into memory; answers the SQLite code.
int loadAll(sqlite3* db, Values& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &raw, nullptr);
    Sqlite::Statement statement(raw);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(raw, 0));
        const int bytes = sqlite3_column_bytes(raw, 0);
        values.insert_or_assign(
            std::string(key != nullptr ? key : "", static_cast<std::size_t>(bytes)), decode(raw));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

} // namespace

struct PreferencesStore::Impl {
    mutable std::mutex mutex;
    Values values;
    // Null for a store in memory.
    std::unique_ptr<PreferencesWriter> writer;
    std::filesystem::path file;
    bool inMemory = false;
    // An in-memory copy of a file the program may read but not write.
    bool readOnlyCopy = false;

    Impl() = default;
    Impl(std::unique_ptr<PreferencesWriter> w, std::filesystem::path f);
    ~Impl();

    // Opens the file and checks it; on success `values` holds what it holds and `connection`
    // is ready for the writer.
    static OpenAttempt openConnection(const std::string& name, Values& values,
                                      Sqlite::Connection& connection);

    // Waits for the pending changes of every other store of this process on the same file,
    // so that opening it again finds what was written there.
    static void settleOthersOn(const std::filesystem::path& file);

    // The stores with a file, so that an open of the same file can wait for their writes.
    struct LiveStores {
        std::mutex mutex;
        std::vector<Impl*> stores;
    };
    static LiveStores& liveStores() {
        // Never destroyed: the application's own store may be closed after every other static.
        static LiveStores* instance = new LiveStores;
        return *instance;
    }

    void put(std::string_view key, PreferenceValue value) {
        auto shared = std::make_shared<const PreferenceValue>(std::move(value));
        std::lock_guard lock(mutex);
        auto found = values.find(key);
        if (found != values.end())
            found->second = shared;
        else
            values.emplace(std::string(key), shared);
        if (writer)
            writer->put(key, std::move(shared));
    }
};

namespace {

std::filesystem::path comparable(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal();
}

} // namespace

PreferencesStore::Impl::Impl(std::unique_ptr<PreferencesWriter> w, std::filesystem::path f)
    : writer(std::move(w)), file(comparable(f)) {
    LiveStores& live = liveStores();
    std::lock_guard lock(live.mutex);
    live.stores.push_back(this);
}

PreferencesStore::Impl::~Impl() {
    if (!writer)
        return;
    LiveStores& live = liveStores();
    std::lock_guard lock(live.mutex);
    live.stores.erase(std::remove(live.stores.begin(), live.stores.end(), this), live.stores.end());
}

void PreferencesStore::Impl::settleOthersOn(const std::filesystem::path& file) {
    const std::filesystem::path wanted = comparable(file);
    LiveStores& live = liveStores();
    std::lock_guard lock(live.mutex);
    for (Impl* other : live.stores)
        if (other->file == wanted)
            other->writer->flush(false);
}

PreferencesStore::PreferencesStore(std::filesystem::path path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

// The writer commits what is pending and stops before the values go.
PreferencesStore::~PreferencesStore() = default;

OpenAttempt PreferencesStore::Impl::openConnection(const std::string& name, Values& values,
                                                   Sqlite::Connection& connection) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Sqlite::Connection owned(raw);
    if (rc != SQLITE_OK)
        return failWith(raw, rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a log into it: a damaged
    // file is set aside exactly as it was found, its log beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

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
    // FULL flushes the log at every commit, which is what makes a flushed change survive a
    // power cut; NORMAL would only survive a killed process.
    rc = Sqlite::execute(db, "PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK)
        rc = Sqlite::execute(db, kCreateTable);
    Values loaded;
    if (rc == SQLITE_OK)
        rc = loadAll(db, loaded);
    if (rc != SQLITE_OK)
        return failWith(db, rc);
    // A log left behind by a killed process is folded in now rather than at the next write.
    Sqlite::foldLog(db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    values = std::move(loaded);
    connection = std::move(owned);
    return {};
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->inMemory = true;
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
    Impl::settleOthersOn(file);
    Sqlite::prepareFilesPrivate(file);

    Values values;
    Sqlite::Connection connection;
    OpenAttempt attempt = Impl::openConnection(name, values, connection);
    if (attempt.failure == OpenFailure::Damaged) {
        const PreferencesRecovery::AsideResult aside = PreferencesRecovery::setAside(file);
        if (!aside.ok)
            return fallBack("it is damaged (" + attempt.reason + ") and " + aside.problem);
        Log::error("PreferencesStore: \"" + name + "\" is damaged (" + attempt.reason +
                   "); kept it aside as \"" + aside.aside.string() +
                   "\" and started a fresh store");
        attempt = Impl::openConnection(name, values, connection);
    }
    if (attempt.failure != OpenFailure::None) {
        // A file system mounted read-only refuses even a process allowed to write anywhere.
        if ((attempt.code & 0xff) == SQLITE_READONLY)
            return openReadOnly(file, attempt.reason);
        return fallBack(attempt.reason);
    }
    auto impl = std::make_unique<Impl>(
        std::make_unique<PreferencesWriter>(std::move(connection), name), file);
    impl->values = std::move(values);
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(file, std::move(impl)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::openReadOnly(const std::filesystem::path& file,
                                                                 const std::string& why) {
    std::unique_ptr<PreferencesStore> store = openInMemory();
    Impl::settleOthersOn(file);
    sqlite3* raw = nullptr;
    std::string problem;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        problem = "no memory for a copy";
    Sqlite::Connection copy(raw);
    if (problem.empty())
        problem = Sqlite::copyReadOnly(file, copy.get());
    if (problem.empty() && loadAll(copy.get(), store->impl_->values) != SQLITE_OK)
        problem = Sqlite::lastError(copy.get());
    if (!problem.empty()) {
        store->impl_->values.clear();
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
    return impl_->values.find(key) != impl_->values.end();
}

std::optional<PreferenceValue> PreferencesStore::get(std::string_view key) const {
    Value value;
    {
        std::lock_guard lock(impl_->mutex);
        auto found = impl_->values.find(key);
        if (found == impl_->values.end())
            return std::nullopt;
        value = found->second;
    }
    if (!value) {
        Log::warning("PreferencesStore: " + quotedKey(key) +
                     " holds a value that does not match its kind; it reads as missing");
        return std::nullopt;
    }
    return *value;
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
    PreferenceValue stored;
    stored.kind = PreferenceKind::Int;
    stored.intValue = value;
    impl_->put(key, std::move(stored));
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    PreferenceValue stored;
    stored.kind = PreferenceKind::Float;
    stored.floatValue = value;
    impl_->put(key, std::move(stored));
}

void PreferencesStore::setString(std::string_view key, std::string_view value) {
    PreferenceValue stored;
    stored.kind = PreferenceKind::String;
    stored.stringValue.assign(value.data() != nullptr ? value.data() : "", value.size());
    impl_->put(key, std::move(stored));
}

void PreferencesStore::deleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->values.find(key);
    if (found == impl_->values.end())
        return;
    impl_->values.erase(found);
    if (impl_->writer)
        impl_->writer->put(key, nullptr);
}

void PreferencesStore::deleteAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->values.clear();
    if (impl_->writer)
        impl_->writer->removeAll();
}

std::vector<std::string> PreferencesStore::keys() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> result;
    result.reserve(impl_->values.size());
    for (const auto& entry : impl_->values)
        result.push_back(entry.first);
    return result;
}

bool PreferencesStore::flush() {
    return impl_->writer ? impl_->writer->flush(false) : true;
}

bool PreferencesStore::save() {
    return impl_->writer ? impl_->writer->flush(true) : true;
}

std::uint64_t PreferencesStore::commitCount() const {
    return impl_->writer ? impl_->writer->commits() : 0;
}

const std::filesystem::path& PreferencesStore::path() const {
    return path_;
}

bool PreferencesStore::isInMemory() const {
    return impl_->inMemory;
}

} // namespace Engine

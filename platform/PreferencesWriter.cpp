/*
 * Collects changes under a mutex into one pending batch, which a dedicated thread turns into a
 * SQLite transaction. A change wakes that thread, which waits out the commit delay, swaps the
 * batch for an empty one and commits it with the mutex released, so callers can keep adding
 * changes meanwhile. A failed batch goes back under whatever arrived since and stays parked until
 * another change, a flush or the end. Flushes take numbered tickets and sleep until the thread has
 * served theirs. Once the thread runs, it alone uses the connection, the statements and the log
 * page count, so these need no lock.
 */
#include "platform/PreferencesWriter.h"

#include "platform/Log.h"

#include <cstdlib>
#include <sqlite3.h>
#include <utility>

namespace Engine {
namespace {

// Each committed transaction appends its pages to the write-ahead log; past this size the log
// is folded back into the database. Large enough that the statistics written every second fold
// rarely, small enough that a saved game of several megabytes folds right after it is written.
constexpr long long kCheckpointAfterBytes = 4LL * 1024 * 1024;

int kindCode(PreferenceKind kind) {
    switch (kind) {
    case PreferenceKind::Int:
        return Sqlite::kKindInt;
    case PreferenceKind::Float:
        return Sqlite::kKindFloat;
    case PreferenceKind::String:
        return Sqlite::kKindString;
    }
    return Sqlite::kKindString;
}

bool bindValue(Sqlite::StatementUse& use, const PreferenceValue& value) {
    switch (value.kind) {
    case PreferenceKind::Int:
        return use.bindInt64(3, value.intValue);
    case PreferenceKind::Float:
        return use.bindDouble(3, static_cast<double>(value.floatValue));
    case PreferenceKind::String:
        return use.bindText(3, value.stringValue);
    }
    return false;
}

// Runs a statement without parameters; true when it finished.
bool stepOnce(sqlite3_stmt* statement) {
    if (statement == nullptr)
        return false;
    Sqlite::StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

} // namespace

// The later change wins for each key: {a=1, b=2} absorbing {b=3} gives {a=1, b=3}. A later batch
// that begins by removing everything makes the earlier one pointless, so it replaces it whole.
void PreferencesWriter::Batch::absorb(Batch&& later) {
    if (later.removeAllFirst) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.changes)
        changes.insert_or_assign(key, std::move(value));
}

PreferencesWriter::PreferencesWriter(Sqlite::Connection db, std::string name)
    : db_(std::move(db)), name_(std::move(name)) {
    sqlite3* raw = db_.get();
    struct Entry {
        Sqlite::Statement* target;
        std::string_view sql;
    };
    // IMMEDIATE takes the write lock at the start, so a file held by another program waits
    // in the busy handler instead of failing halfway through.
    const Entry entries[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove_, "DELETE FROM preferences WHERE key = ?1"},
        {&removeAll_, "DELETE FROM preferences"},
    };
    for (const Entry& entry : entries) {
        int rc = SQLITE_OK;
        *entry.target = Sqlite::preparePersistent(raw, entry.sql, &rc);
        if (rc != SQLITE_OK)
            Log::error("PreferencesStore: cannot prepare the writes of \"" + name_ + "\" (" +
                       Sqlite::lastError(raw) + ")");
    }
    // If the query fails, pageSize_ keeps its initial 4096 and the log size is estimated from
    // that.
    sqlite3_stmt* pageSize = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK &&
        sqlite3_step(pageSize) == SQLITE_ROW && sqlite3_column_int64(pageSize, 0) > 0)
        pageSize_ = sqlite3_column_int64(pageSize, 0);
    sqlite3_finalize(pageSize);
    // Replaces SQLite's own automatic checkpoint with the size-based one above.
    sqlite3_wal_hook(raw, &PreferencesWriter::onWalCommit, this);
    // Started last, because run() uses the statements, page size and hook set up above without a
    // lock.
    thread_ = std::thread([this] { run(); });
}

PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // The join makes reading pending_ without the lock sound. Something is left only when the
    // final commit failed, since run() puts that batch back before it ends.
    if (!pending_.empty())
        Log::error("PreferencesStore: the last changes could not be written to \"" + name_ +
                   "\" and are lost");
}

// SQLite calls this after a commit with the number of pages now in the log, a total and not an
// increment. Any result other than SQLITE_OK would surface as an error of the statement that
// committed.
int PreferencesWriter::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<PreferencesWriter*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

// Only the first change of a group sets the start time, so a steady stream of changes cannot push
// the commit back. A change after a failure unparks the kept batch and gives it a fresh delay.
void PreferencesWriter::beforeChange() {
    if (pending_.empty() || parked_) {
        firstPending_ = std::chrono::steady_clock::now();
        parked_ = false;
        wake_.notify_one();
    }
}

void PreferencesWriter::put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    beforeChange();
    auto found = pending_.changes.find(key);
    if (found != pending_.changes.end())
        found->second = std::move(value);
    else
        pending_.changes.emplace(std::string(key), std::move(value));
}

void PreferencesWriter::removeAll() {
    std::lock_guard lock(mutex_);
    beforeChange();
    // Earlier pending changes would be deleted anyway, while later ones must land after the
    // delete: put a, removeAll, put b leaves the flag set and only b.
    pending_.changes.clear();
    pending_.removeAllFirst = true;
}

bool PreferencesWriter::flush(bool fold) {
    std::unique_lock lock(mutex_);
    // With busy_ set the pending batch may be empty while earlier changes are still on their way
    // to disk, so the caller has to wait for them too.
    if (fold || !pending_.empty() || busy_) {
        const std::uint64_t ticket = ++requested_;
        foldAsked_ = foldAsked_ || fold;
        wake_.notify_one();
        done_.wait(lock, [&] { return served_ >= ticket; });
    }
    // A successful retry does not clear failure_, so the first flush after a failure answers false
    // even if its own commit worked; the next starts afresh.
    if (!failure_)
        return true;
    const std::string why = std::move(*failure_);
    failure_.reset();
    lock.unlock();
    Log::error("PreferencesStore: not every change reached \"" + name_ + "\" (" + why +
               "); the game goes on with the values in memory");
    return false;
}

std::uint64_t PreferencesWriter::commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

void PreferencesWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return stopping_ || requested_ > served_ || (!pending_.empty() && !parked_);
        });
        // What arrives within the delay shares one transaction; a flush or the end cuts it
        // short.
        if (!stopping_ && requested_ == served_)
            wake_.wait_until(lock, firstPending_ + kCommitDelay,
                             [&] { return stopping_ || requested_ > served_; });
        // Read under the same lock as the batch swap, so every ticket up to this number has its
        // changes in this batch or an earlier one. A flush arriving during the commit gets a
        // higher ticket and waits for another round.
        const std::uint64_t serving = requested_;
        const bool fold = std::exchange(foldAsked_, false);
        Batch batch = std::exchange(pending_, Batch{});
        parked_ = false;
        busy_ = true;
        lock.unlock();

        std::string skipped;
        const std::string problem = batch.empty() ? std::string() : commit(batch, skipped);
        // Runs before served_ advances, so a flush that asked for a fold returns only after the
        // attempt.
        if (problem.empty())
            checkpoint(fold);
        else
            Log::error("PreferencesStore: cannot commit to \"" + name_ + "\" (" + problem +
                       "); the changes are kept for the next try");

        lock.lock();
        busy_ = false;
        if (!problem.empty()) {
            // The failed batch is the older one, so newer changes are laid over it and their order
            // holds.
            batch.absorb(std::move(pending_));
            pending_ = std::move(batch);
            parked_ = true;
            failure_ = problem;
        } else if (!batch.empty()) {
            ++commits_;
        }
        if (!skipped.empty() && !failure_)
            failure_ = skipped;
        served_ = serving;
        done_.notify_all();
        // A failure while stopping ends the thread instead of retrying forever.
        if (stopping_ && (pending_.empty() || !problem.empty()))
            return;
    }
}

bool PreferencesWriter::write(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = value ? upsert_.get() : remove_.get();
    if (statement == nullptr)
        return false;
    Sqlite::StatementUse use(statement);
    if (!use.bindText(1, key))
        return false;
    if (value && (!use.bindInt64(2, kindCode(value->kind)) || !bindValue(use, *value)))
        return false;
    return sqlite3_step(statement) == SQLITE_DONE;
}

std::string PreferencesWriter::commit(const Batch& batch, std::string& skipped) {
    sqlite3* db = db_.get();
    if (!stepOnce(begin_.get()))
        return Sqlite::lastError(db);
    auto abandon = [&] {
        // Read before the rollback, which would overwrite the connection's last error.
        const std::string why = Sqlite::lastError(db);
        // Some errors end the transaction by themselves.
        if (sqlite3_get_autocommit(db) == 0)
            stepOnce(rollback_.get());
        return why;
    };
    if (batch.removeAllFirst && !stepOnce(removeAll_.get()))
        return abandon();
    for (const auto& [key, value] : batch.changes) {
        if (write(key, value))
            continue;
        if (sqlite3_get_autocommit(db) != 0)
            return Sqlite::lastError(db); // the whole transaction is gone
        // The statement alone failed (a value too large, say): the others still land.
        const std::string why = "cannot " + std::string(value ? "write " : "delete ") +
                                Sqlite::quotedKey(key) + ": " + Sqlite::lastError(db);
        Log::error("PreferencesStore: " + why + "; the file keeps its old value");
        if (skipped.empty())
            skipped = why;
    }
    if (!stepOnce(commit_.get()))
        return abandon();
    return {};
}

void PreferencesWriter::checkpoint(bool whenever) {
    // With 4096-byte pages the limit is reached at 1024 pages. A fold that fails leaves the count
    // standing, so the next commit tries again.
    if (!whenever && walPages_ * pageSize_ < kCheckpointAfterBytes)
        return;
    if (Sqlite::foldLog(db_.get()))
        walPages_ = 0;
}

} // namespace Engine

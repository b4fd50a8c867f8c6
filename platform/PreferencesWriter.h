#pragma once

// The thread that commits the preferences store's writes to its file. Internal to the store:
// the store keeps every value in memory and hands each change here; this side owns the SQLite
// connection from then on and commits what arrived together as one transaction, at most
// kCommitDelay after the first change of the group, or at once when a flush asks.

#include "platform/PreferencesSqlite.h"
#include "platform/PreferencesStore.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Engine {

class PreferencesWriter {
public:
    // How long a change waits for others to share its transaction; also the most a killed
    // process can lose.
    static constexpr std::chrono::milliseconds kCommitDelay{50};

    // Takes over a connection whose "preferences" table exists; `name` is the file, for the log.
    PreferencesWriter(Sqlite::Connection db, std::string name);
    // Commits what is pending and waits for the thread to end.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    // Values are shared with the store's memory, so a large one is never copied twice.
    using Value = std::shared_ptr<const PreferenceValue>;

    // A value to store, or null to delete the key. Changes land in the order they are given.
    void put(std::string_view key, Value value);
    void removeAll();

    // Commits everything given so far and waits until it is on disk; with `fold`, also folds
    // the log into the database file. False when a commit failed since the previous flush (the
    // failure was logged when it happened and is logged again here).
    bool flush(bool fold);

    // Transactions committed so far.
    std::uint64_t commits() const;

private:
    struct Batch {
        bool removeAllFirst = false;
        std::map<std::string, Value, std::less<>> changes;

        bool empty() const { return !removeAllFirst && changes.empty(); }
        // Adds the changes of a later batch on top of this one.
        void absorb(Batch&& later);
    };

    void run();
    // Called with the lock held, before a change is added to the pending batch.
    void beforeChange();
    // Writes the batch as one transaction; answers the problem, or an empty text. A key that
    // alone cannot be written is logged and left out, and the rest is committed.
    std::string commit(const Batch& batch, std::string& skipped);
    bool write(std::string_view key, const Value& value);
    void checkpoint(bool whenever);
    static int onWalCommit(void* self, sqlite3*, const char*, int pages);

    // Declared first so that it is closed last, after every statement is finalized.
    Sqlite::Connection db_;
    Sqlite::Statement begin_;
    Sqlite::Statement commit_;
    Sqlite::Statement rollback_;
    Sqlite::Statement upsert_;
    Sqlite::Statement remove_;
    Sqlite::Statement removeAll_;
    std::string name_;
    long long pageSize_ = 4096;
    int walPages_ = 0; // written by SQLite's hook, on the writer thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Batch pending_;
    std::chrono::steady_clock::time_point firstPending_;
    // A batch that failed is kept for a retry, but only when more changes or a flush come.
    bool parked_ = false;
    bool busy_ = false; // a batch is being committed
    bool stopping_ = false;
    // Flush requests are numbered; `served_` is the last one whose commit has finished.
    std::uint64_t requested_ = 0;
    std::uint64_t served_ = 0;
    bool foldAsked_ = false;
    std::optional<std::string> failure_; // since the last flush
    std::uint64_t commits_ = 0;
    std::thread thread_;
};

} // namespace Engine

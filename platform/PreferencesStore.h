#pragma once

// The engine's persistent key-value store: int, float and string values by key.
//
// Usage:
//     auto store = Engine::PreferencesStore::open(dataFolder / "preferences.db");
//     store->setInt("WinBestScore", 1200);
//     int best = store->getInt("WinBestScore");           // 1200
//     float volume = store->getFloat("WinBestScore", 1);  // 1: the key holds an int
//
// Memory first: open() reads every value into memory, every set, delete and deleteAll changes
// that memory at once, and every read, from any thread, answers from it (it never touches the
// file). The store is safe to use from any thread.
//
// Durability: one writer thread owned by the store commits the changes to the file in the order
// they were made; the changes made within 50 ms of the first one not yet committed share one
// transaction, committed when those 50 ms are up (at once on a flush). Commits run with SQLite in
// WAL mode and synchronous=FULL, so a committed change survives a killed process and a power
// cut. A crash loses only changes not yet committed: at most those of the last 50 ms and of the
// commit under way, never an earlier change while keeping a later one; each value on disk is
// either its old or its new one, never a mix. flush() and save() commit everything changed
// before the call and return only once it is on disk; the application calls them when it is
// paused, loses focus, changes scenes and quits, and destroying the store does the same. The
// main thread itself never waits for the disk except in those calls. The log is folded back
// into the database file once more than a few megabytes were written to it, on save(), and when
// the store is closed.
//
// Failures never escape: SQLite errors are logged where they happen, on the writer thread, and
// the next flush() or save() reports them by answering false and logging again. A change that
// did not reach the file is still read from memory and is tried again with the next commit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class PreferenceKind { Int, Float, String };

struct PreferenceValue {
    PreferenceKind kind;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class PreferencesStore {
public:
    // Opens or creates the store file (parent folders created 0700, the store's files 0600).
    // Never returns null: a file that
    // fails its integrity check when opened (or is not a database) is logged, kept aside as
    // "<file>.corrupt-<UTC yyyymmdd-hhmmss>" and replaced by a fresh store. A file that cannot
    // be opened for another reason (no permission, locked, disk error) is left untouched and an
    // in-memory store is used instead, with an error logged; so is a file that cannot be set
    // aside. A file in a folder that cannot be written is read into memory (isReadOnlyCopy()).
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& file);
    // A store that lives only as long as the object; for tests and as the last resort of open().
    static std::unique_ptr<PreferencesStore> openInMemory();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool hasKey(std::string_view key) const;

    // Typed getters answer the fallback when the key is missing or holds another kind.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The stored value with its kind, or nothing when the key is missing.
    std::optional<PreferenceValue> get(std::string_view key) const;

    // A set replaces the key's value and kind. Keys and values are stored byte for byte.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Every key, sorted by byte value.
    std::vector<std::string> keys() const;

    // Commits every change made so far and waits until it is on disk. False when a commit
    // failed since the previous flush (it is logged); the values stay readable in memory.
    // Immediate when nothing is pending.
    bool flush();
    // flush(), then folds the write-ahead log into the database file and empties it. Called on
    // quit; the store also folds by itself after large writes.
    bool save();
    // Transactions committed to the file so far; zero for a store in memory.
    std::uint64_t commitCount() const;

    // The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const;
    // True when nothing written survives the object (openInMemory, or open() fell back).
    bool isInMemory() const;
    // True when open() found a store it may read but not write (a read-only folder or file
    // system): everything it held was copied into memory, so the game reads its saved games and
    // statistics, but nothing written in this run is kept. isInMemory() holds too.
    bool isReadOnlyCopy() const;

    // What open() does for a file it cannot write; `why` says why, for the log.
    static std::unique_ptr<PreferencesStore> openReadOnly(const std::filesystem::path& file,
                                                          const std::string& why);

private:
    struct Impl;
    PreferencesStore(std::filesystem::path path, std::unique_ptr<Impl> impl);

    std::filesystem::path path_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine

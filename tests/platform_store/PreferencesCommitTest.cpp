// The store answers from memory at once and commits on a thread of its own: what the file
// holds is checked with a connection of the test's own, which sees only committed rows.

#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "tests/platform_store/TempFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every row of the file as "key" -> value text, read past the store.
std::map<std::string, std::string> rowsOnDisk(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return rows;
    }
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM preferences", -1, &row, nullptr);
    while (row != nullptr && sqlite3_step(row) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        rows[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] = text ? text : "";
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return rows;
}

class PreferencesCommitTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "prefs.db"; }
    Testing::TempFolder folder;
};

TEST_F(PreferencesCommitTest, EveryReadSeesTheLatestWriteBeforeItIsCommitted) {
    auto store = PreferencesStore::open(file());
    store->setInt("b", 1);
    store->setString("a", "x");
    store->deleteKey("b");
    store->setFloat("c", 2.5f);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getString("a"), "x");
    EXPECT_THAT(store->keys(), ElementsAre("a", "c"));

    // Another thread sees it too.
    float seen = 0;
    std::thread([&] { seen = store->getFloat("c"); }).join();
    EXPECT_EQ(seen, 2.5f);
}

struct OrderCase {
    const char* name;
    std::function<void(PreferencesStore&)> writes;
    std::map<std::string, std::string> expected;
};

// A key written several times lands as the last write, whether the writes share a commit or
// not; deleteAll removes only what was written before it.
TEST_F(PreferencesCommitTest, TheLastWriteOfAKeyIsTheOneThatLands) {
    const std::vector<OrderCase> cases = {
        {"set delete set",
         [](auto& s) {
             s.setInt("k", 1);
             s.deleteKey("k");
             s.setInt("k", 3);
         },
         {{"k", "3"}}},
        {"set delete",
         [](auto& s) {
             s.setInt("k", 1);
             s.deleteKey("k");
         },
         {}},
        {"kind changes",
         [](auto& s) {
             s.setInt("k", 1);
             s.setString("k", "one");
         },
         {{"k", "one"}}},
        {"delete all between",
         [](auto& s) {
             s.setInt("a", 1);
             s.deleteAll();
             s.setInt("b", 2);
         },
         {{"b", "2"}}},
        {"across a flush",
         [](auto& s) {
             s.setInt("k", 1);
             s.flush();
             s.setInt("k", 2);
             s.deleteKey("k");
             s.flush();
             s.setInt("k", 4);
         },
         {{"k", "4"}}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder own;
        const std::filesystem::path path = own / "prefs.db";
        {
            auto store = PreferencesStore::open(path);
            store->setInt("k", 0); // a value from before, already on disk
            ASSERT_TRUE(store->flush());
            c.writes(*store);
            std::vector<std::string> keys;
            for (const auto& entry : c.expected)
                keys.push_back(entry.first);
            EXPECT_THAT(store->keys(), ElementsAreArray(keys));
            ASSERT_TRUE(store->flush());
            EXPECT_EQ(rowsOnDisk(path), c.expected);
        }
        EXPECT_EQ(rowsOnDisk(path), c.expected);
    }
}

TEST_F(PreferencesCommitTest, WritesMadeTogetherShareOneCommit) {
    auto store = PreferencesStore::open(file());
    for (int i = 0; i < 1000; ++i)
        store->setInt("key" + std::to_string(i), i);
    ASSERT_TRUE(store->flush());
    // One commit unless the test was held up for longer than the grouping delay.
    EXPECT_LE(store->commitCount(), 5u);
    EXPECT_EQ(rowsOnDisk(file()).size(), 1000u);

    const std::uint64_t before = store->commitCount();
    EXPECT_TRUE(store->flush()); // nothing pending: no commit
    EXPECT_EQ(store->commitCount(), before);
}

TEST_F(PreferencesCommitTest, FlushReturnsOnceEverythingIsOnDisk) {
    auto store = PreferencesStore::open(file());
    store->setString("KlondikeLastGame", std::string(3 << 20, 'g'));
    for (int i = 0; i < 50; ++i)
        store->setInt("STATISTICS_SPIDER", i);
    store->setString("consent", "yes");
    ASSERT_TRUE(store->flush());

    const std::map<std::string, std::string> rows = rowsOnDisk(file());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at("KlondikeLastGame").size(), std::size_t{3} << 20);
    EXPECT_EQ(rows.at("STATISTICS_SPIDER"), "49");
    EXPECT_EQ(rows.at("consent"), "yes");
}

TEST_F(PreferencesCommitTest, DestroyingTheStoreCommitsWhatIsPending) {
    PreferencesStore::open(file())->setInt("WinBestScore", 1200);
    EXPECT_EQ(rowsOnDisk(file()), (std::map<std::string, std::string>{{"WinBestScore", "1200"}}));
}

// A second store on the same file, as a test or a tool makes while the first still lives,
// finds what the first has not committed yet.
TEST_F(PreferencesCommitTest, OpeningTheFileAgainFindsThePendingWritesOfThisProcess) {
    auto first = PreferencesStore::open(file());
    first->setInt("played", 3);
    auto second = PreferencesStore::open(folder.path() / "." / "prefs.db");
    EXPECT_EQ(second->getInt("played"), 3);
}

// Another program holds the file's write lock for longer than the store waits: the commit
// fails, the next flush says so, the game keeps reading its values, and once the file is free
// again the changes land.
TEST_F(PreferencesCommitTest, AFailedCommitIsReportedByTheNextFlushAndTriedAgain) {
    auto store = PreferencesStore::open(file());
    store->setInt("kept", 1);
    ASSERT_TRUE(store->flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ScopedLogCapture log;
    Log::setEchoToStderr(false);
    store->setInt("late", 2);
    const bool flushed = store->flush();
    Log::setEchoToStderr(true);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(log.containsFragment("not every change reached"));
    EXPECT_EQ(store->getInt("late"), 2);
    EXPECT_EQ(rowsOnDisk(file()).count("late"), 0u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(rowsOnDisk(file()),
              (std::map<std::string, std::string>{{"kept", "1"}, {"late", "2"}}));
}

// Threads writing, reading and flushing at once (the sanitizer builds look for races here).
TEST_F(PreferencesCommitTest, ThreadsMayWriteReadAndFlushAtOnce) {
    auto store = PreferencesStore::open(file());
    constexpr int kWrites = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                store->setInt("thread" + std::to_string(t), i);
                if (i % 100 == 0)
                    store->flush();
                if (store->getInt("thread" + std::to_string(t)) != i)
                    ADD_FAILURE() << "thread " << t << " lost its write " << i;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(store->flush());
    const std::map<std::string, std::string> rows = rowsOnDisk(file());
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(rows.at("thread" + std::to_string(t)), std::to_string(kWrites - 1));
}

} // namespace
} // namespace Engine

/*
 * Checks what PreferencesStore::open does with a database it cannot use as found: the old bytes
 * must survive under another name while a fresh, writable store takes over the original path. The
 * tests spoil prefs.db in a temporary folder and hold its expected contents before they open it,
 * since opening moves the file away. asideFiles then finds the copies and readFile fetches them
 * for comparison. One parameterised scenario runs over several kinds of damage; the plain tests
 * cover repeated damage and a database that still has a write-ahead log.
 */
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "tests/platform_store/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sqlite3.h>

namespace Engine {
namespace {

std::string readFile(const std::filesystem::path& file) {
    // The error_code overload gives an empty string for a missing file instead of throwing, so a
    // lost copy shows up as a failed comparison.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
    // regex_match needs the whole name to fit, so a log kept aside with -wal at its end is not
    // counted as another copy. The optional last group admits a numbered name, such as one ending
    // in -2.
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(), name))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// A real store with enough rows to span many pages, closed cleanly.
void writeHealthyStore(const std::filesystem::path& file) {
    auto store = PreferencesStore::open(file);
    // 300 values of 900 bytes make at least 270000 bytes, more than the 163840 that
    // DamagedFileIsKeptAsFoundWithItsLog overwrites up to.
    for (int i = 0; i < 300; ++i)
        store->setString("key" + std::to_string(i), std::string(900, 'v'));
}

void damageByGarbage(const std::filesystem::path& file) {
    std::string garbage;
    // The pattern begins 0, 138, 25, so the file lacks the text header that a SQLite database
    // starts with.
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 7919) % 251));
    writeFile(file, garbage);
}

void damageByTruncation(const std::filesystem::path& file) {
    writeHealthyStore(file);
    // The header stays valid, but the pages it counts on in the second half are gone.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A sound SQLite file of some other program that happens to use the same table name.
void damageByForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // SQLite opens this file without complaint; only the columns differ, name and setting instead
    // of key and value.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, setting BLOB)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path&);
};

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
protected:
    // The errors are expected, so they stay off stderr; ScopedLogCapture still receives them.
    void SetUp() override { Log::setEchoToStderr(false); }
    void TearDown() override { Log::setEchoToStderr(true); }

    Testing::TempFolder folder;
};

TEST_P(DamagedStoreTest, IsLoggedKeptAsideAndReplacedByAFreshStore) {
    const std::filesystem::path file = folder / "prefs.db";
    GetParam().apply(file);
    const std::string damagedBytes = readFile(file);

    ScopedLogCapture log;
    {
        auto store = PreferencesStore::open(file);
        ASSERT_FALSE(store->isInMemory());

        const std::string named = std::string(1, '"').append(file.string()).append("\" is damaged");
        // take has to empty the capture: the line found here contains "damaged", and the check
        // after reopening expects no such text.
        const std::vector<LogLine> lines = log.take();
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const LogLine& each) {
            return each.level == LogLevel::Error && each.text.find(named) != std::string::npos &&
                   each.text.find("kept it aside as") != std::string::npos;
        });
        EXPECT_NE(line, lines.end());

        const std::vector<std::filesystem::path> aside = asideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the copy kept aside was changed";

        // The game goes on with an empty store.
        EXPECT_TRUE(store->keys().empty());
        store->setInt("WinBestScore", 250);
    }
    auto reopened = PreferencesStore::open(file);
    EXPECT_EQ(reopened->getInt("WinBestScore"), 250);
    EXPECT_FALSE(log.containsFragment("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage{"Garbage", damageByGarbage},
                                           Damage{"Truncated", damageByTruncation},
                                           Damage{"ForeignSchema", damageByForeignSchema}),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST(PreferencesRecoveryTest, RepeatedDamageKeepsEveryCopyUnderItsOwnName) {
    Log::setEchoToStderr(false);
    Testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    for (int round = 0; round < 3; ++round) {
        // The last digit makes each 601-byte file different, so three distinct contents at the end
        // show that no copy replaced another, though the rounds follow at once.
        std::string garbage(600, '!');
        garbage.append(std::to_string(round));
        writeFile(file, garbage);
        PreferencesStore::open(file);
    }
    Log::setEchoToStderr(true);

    const std::vector<std::filesystem::path> aside = asideFiles(folder.path());
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& copy : aside)
        contents.insert(readFile(copy));
    EXPECT_EQ(contents.size(), 3u);
}

TEST(PreferencesRecoveryTest, DamagedFileIsKeptAsFoundWithItsLog) {
    Testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    std::filesystem::path wal = file;
    wal += "-wal";
    writeHealthyStore(file);

    // One more write that stays in the log, as after a killed process; then pages of the
    // database file itself go bad.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // SQLite normally folds the log into the database and deletes it when the last connection
    // closes; this switch leaves the new row in prefs.db-wal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO preferences VALUES ('late', 0, 1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 40u * 4096);
    // Overwrites offsets 40960 to 163839 and leaves the header and the first pages sound.
    for (std::size_t i = 10 * 4096; i < 40 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 31 % 256);
    writeFile(file, bytes);
    const std::string logBytes = readFile(wal);
    ASSERT_FALSE(logBytes.empty());

    Log::setEchoToStderr(false);
    auto store = PreferencesStore::open(file);
    Log::setEchoToStderr(true);

    // The row was only in the old log; finding it here would mean that log had been applied to the
    // new database.
    EXPECT_FALSE(store->hasKey("late"));
    const std::vector<std::filesystem::path> aside = asideFiles(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    std::filesystem::path asideLog = aside[0];
    // SQLite looks for a log under the database's name plus -wal, so the two must be renamed alike
    // to stay a pair.
    asideLog += "-wal";
    EXPECT_TRUE(readFile(aside[0]) == bytes) << "the database kept aside was changed";
    EXPECT_TRUE(readFile(asideLog) == logBytes) << "the log kept aside was changed";
}

} // namespace
} // namespace Engine

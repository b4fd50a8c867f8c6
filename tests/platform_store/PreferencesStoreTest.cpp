/*
 * Exercises the store's calls for typed values and fallbacks, key listing and deletion, file
 * creation and permissions, read-only copies, log size and the fallback to memory. Tests of plain
 * lookup use openInMemory; the others work below a temporary folder that belongs to the fixture.
 * Where a value must be read back from the file, the first store lives in an inner block or a
 * temporary, because destroying it commits what is pending before the next open. Log size is
 * measured from outside with sizeOf and walOf, after save or flush has returned.
 */
#include "platform/PreferencesStore.h"

#include "platform/Log.h"
#include "tests/platform_store/TempFolder.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A missing file counts as 0 bytes, so a log that was removed and one that was emptied pass the
// same check.
std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

std::filesystem::path walOf(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    return wal;
}

// Pairs a write with the check that it came back. The members are std::function and not plain
// pointers because some of the lambdas capture strings; check takes a const store, so it can only
// read.
struct StoredCase {
    const char* name;
    std::function<void(PreferencesStore&)> set;
    std::function<void(const PreferencesStore&)> check;
};

// Every kind, with the values at the edges of what it can hold.
std::vector<StoredCase> storedCases() {
    // This string and the next are captured by copy below, since the cases outlive this function.
    const std::string large(1 << 20, 'x');
    // The length is passed because a string built from the literal alone would stop at the NUL: 6
    // bytes, the NUL and 5 more make 12.
    const std::string withNul("before\0after", 12);
    // The keys differ from case to case, since all sets run before the first check. Negative zero
    // and NaN need signbit and isnan: -0.0f compares equal to 0.0f, and NaN is not equal even to
    // itself. A fallback such as 5 for the stored 0 keeps a lost row from looking right.
    return {
        {"zero", [](auto& s) { s.setInt("zero", 0); },
         [](auto& s) { EXPECT_EQ(s.getInt("zero", 5), 0); }},
        {"int min", [](auto& s) { s.setInt("min", std::numeric_limits<int>::min()); },
         [](auto& s) { EXPECT_EQ(s.getInt("min"), std::numeric_limits<int>::min()); }},
        {"int max", [](auto& s) { s.setInt("max", std::numeric_limits<int>::max()); },
         [](auto& s) { EXPECT_EQ(s.getInt("max"), std::numeric_limits<int>::max()); }},
        {"float", [](auto& s) { s.setFloat("volume", 0.1f); },
         [](auto& s) { EXPECT_EQ(s.getFloat("volume"), 0.1f); }},
        {"negative zero", [](auto& s) { s.setFloat("negZero", -0.0f); },
         [](auto& s) { EXPECT_TRUE(std::signbit(s.getFloat("negZero", 1))); }},
        {"denormal", [](auto& s) { s.setFloat("tiny", std::numeric_limits<float>::denorm_min()); },
         [](auto& s) { EXPECT_EQ(s.getFloat("tiny"), std::numeric_limits<float>::denorm_min()); }},
        {"infinity", [](auto& s) { s.setFloat("inf", std::numeric_limits<float>::infinity()); },
         [](auto& s) { EXPECT_EQ(s.getFloat("inf"), std::numeric_limits<float>::infinity()); }},
        {"nan", [](auto& s) { s.setFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
         [](auto& s) { EXPECT_TRUE(std::isnan(s.getFloat("nan", 1))); }},
        {"empty string", [](auto& s) { s.setString("empty", ""); },
         [](auto& s) {
             // Tells a stored empty string from a missing key.
             ASSERT_TRUE(s.hasKey("empty"));
             EXPECT_EQ(s.getString("empty", "fallback"), "");
         }},
        {"number-like string", [](auto& s) { s.setString("digits", "00123"); },
         [](auto& s) {
             // The leading zeros must survive and the text must not be offered as an int, so
             // neither the store nor SQLite's column affinity may turn it into 123.
             EXPECT_EQ(s.getString("digits"), "00123");
             EXPECT_EQ(s.getInt("digits", -1), -1);
         }},
        {"utf-8", [](auto& s) { s.setString("utf8", "Solitär ♠♥ 漢字 🂡"); },
         [](auto& s) { EXPECT_EQ(s.getString("utf8"), "Solitär ♠♥ 漢字 🂡"); }},
        {"embedded nul", [withNul](auto& s) { s.setString("nul", withNul); },
         [withNul](auto& s) { EXPECT_EQ(s.getString("nul"), withNul); }},
        {"megabyte", [large](auto& s) { s.setString("large", large); },
         [large](auto& s) { EXPECT_EQ(s.getString("large"), large); }},
        {"empty key", [](auto& s) { s.setInt("", 9); },
         [](auto& s) { EXPECT_EQ(s.getInt(""), 9); }},
    };
}

class PreferencesStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "prefs.db"; }
    Testing::TempFolder folder;
};

TEST_F(PreferencesStoreTest, ValuesKeepTheirKindAndSurviveReopening) {
    const std::vector<StoredCase> cases = storedCases();
    {
        auto store = PreferencesStore::open(file());
        ASSERT_FALSE(store->isInMemory());
        EXPECT_EQ(store->path(), file());
        // Everything is set before anything is checked, so a case that disturbed another one's key
        // would show.
        for (const StoredCase& c : cases)
            c.set(*store);
        for (const StoredCase& c : cases) {
            SCOPED_TRACE(c.name);
            c.check(*store);
        }
    }
    // The first store is gone, so these answers come from the file. NaN is the delicate case here:
    // SQLite stores a NaN bound as a floating-point value as NULL.
    auto reopened = PreferencesStore::open(file());
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string("reopened: ") + c.name);
        c.check(*reopened);
    }
}

TEST_F(PreferencesStoreTest, GetReportsTheStoredKind) {
    auto store = PreferencesStore::openInMemory();
    store->setInt("i", 3);
    store->setFloat("f", 2.5f);
    store->setString("s", "text");

    ASSERT_TRUE(store->get("i").has_value());
    EXPECT_EQ(store->get("i")->kind, PreferenceKind::Int);
    EXPECT_EQ(store->get("i")->intValue, 3);
    EXPECT_EQ(store->get("f")->kind, PreferenceKind::Float);
    EXPECT_EQ(store->get("f")->floatValue, 2.5f);
    EXPECT_EQ(store->get("s")->kind, PreferenceKind::String);
    EXPECT_EQ(store->get("s")->stringValue, "text");
    // A missing key gives an empty optional, not a value of some default kind.
    EXPECT_FALSE(store->get("missing").has_value());
}

TEST_F(PreferencesStoreTest, KindMismatchAnswersTheFallback) {
    auto store = PreferencesStore::openInMemory();
    store->setInt("count", 7);
    store->setFloat("ratio", 1.0f);
    store->setString("name", "42");

    // No conversion takes place, even where it would be exact: 7 is not read as 7.0f, 1.0f not as
    // 1, and "42" not as 42.
    EXPECT_EQ(store->getFloat("count", -1), -1);
    EXPECT_EQ(store->getString("count", "none"), "none");
    EXPECT_EQ(store->getInt("ratio", -1), -1);
    EXPECT_EQ(store->getInt("name", -1), -1);
    EXPECT_EQ(store->getInt("missing", -1), -1);

    // A later set of another kind replaces the kind too.
    store->setString("count", "seven");
    EXPECT_EQ(store->getInt("count", -1), -1);
    EXPECT_EQ(store->getString("count"), "seven");
}

TEST_F(PreferencesStoreTest, HasKeyDeleteKeyDeleteAllAndKeys) {
    auto store = PreferencesStore::open(file());
    store->setInt("b", 1);
    store->setString("a", "x");
    store->setFloat("c", 1);
    // Set in the order b, a, c but expected sorted; ElementsAre compares the order too.
    EXPECT_THAT(store->keys(), ElementsAre("a", "b", "c"));

    store->deleteKey("b");
    // Deleting an absent key must leave the others as they are.
    store->deleteKey("never there");
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_THAT(store->keys(), ElementsAre("a", "c"));

    store->deleteAll();
    EXPECT_THAT(store->keys(), IsEmpty());
    store->setInt("after", 1);
    EXPECT_TRUE(store->hasKey("after"));
}

TEST_F(PreferencesStoreTest, KeysAndValuesWithSqlSyntaxAreStoredLiterally) {
    const std::vector<std::string> texts = {
        "'",
        "\"",
        ";",
        "--",
        "?1",
        "%_",
        "a' OR '1'='1",
        "x'); DROP TABLE preferences; --",
        "\" ; DELETE FROM preferences WHERE \"\" = \"",
        "key\nwith\nlines",
    };
    auto store = PreferencesStore::open(file());
    store->setInt("plain", 1);
    // Each text serves as key and as value, so both ways into a statement are tried.
    for (const std::string& text : texts)
        store->setString(text, text);

    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(store->getString(text), text);
    }
    // Ten texts and "plain" make 11 keys. Two texts merged into one key, or a DELETE that had
    // really run, would change the count.
    EXPECT_EQ(store->keys().size(), texts.size() + 1);
    EXPECT_EQ(store->getInt("plain"), 1);
    // A key cut off at the quote in a' OR '1'='1 would have been stored as a.
    EXPECT_FALSE(store->hasKey("a"));
}

TEST_F(PreferencesStoreTest, OpenCreatesMissingParentFolders) {
    // Neither a nor b exists yet, so two levels have to be created.
    const std::filesystem::path nested = folder / "a" / "b" / "prefs.db";
    auto store = PreferencesStore::open(nested);
    store->setInt("k", 1);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_TRUE(std::filesystem::exists(nested));
}

// Saved games and statistics are nobody else's business: new folders 0700, the store and the
// log and shared-memory files SQLite makes beside it 0600, whatever the umask.
TEST_F(PreferencesStoreTest, NewFoldersAndEveryFileOfTheStoreArePrivate) {
    // With this umask, default creation would give 0755 folders and 0644 files, so the private
    // modes have to come from the store. The umask belongs to the whole process and is put back at
    // the end.
    const mode_t previous = ::umask(0022);
    const std::filesystem::path nested = folder / "data" / "prefs.db";
    {
        auto store = PreferencesStore::open(nested);
        store->setInt("k", 1);
        using std::filesystem::perms;
        const auto modeOf = [](const std::filesystem::path& p) {
            return std::filesystem::status(p).permissions() & perms::all;
        };
        EXPECT_EQ(modeOf(folder / "data"), perms::owner_all);
        // SQLite normally deletes -wal and -shm when the last connection closes, so the modes are
        // read while the store is still open.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            const std::filesystem::path f = nested.string() + suffix;
            ASSERT_TRUE(std::filesystem::exists(f));
            EXPECT_EQ(modeOf(f), perms::owner_read | perms::owner_write);
        }
    }
    ::umask(previous);
}

// A store the program may read but not write (a read-only folder or file system) still gives
// the player their saved games and statistics for the run, and the file is left as it was.
TEST_F(PreferencesStoreTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndLeftUntouched) {
    {
        auto store = PreferencesStore::open(file());
        store->setString("KlondikeLastGame", "{\"saved\":true}");
        store->setInt("played", 12);
    }
    // Read after the first store is destroyed, since its final commit would still change the time.
    const auto before = std::filesystem::last_write_time(file());
    ScopedLogCapture log;
    Log::setEchoToStderr(false);
    // Takes the read-only path directly while the folder itself stays writable, so a write that
    // slipped through would succeed and show in the file.
    auto store = PreferencesStore::openReadOnly(file(), "its folder is read-only");
    Log::setEchoToStderr(true);
    EXPECT_TRUE(store->isReadOnlyCopy());
    EXPECT_TRUE(store->isInMemory());
    EXPECT_EQ(store->getString("KlondikeLastGame"), "{\"saved\":true}");
    EXPECT_EQ(store->getInt("played"), 12);
    EXPECT_TRUE(log.containsFragment("what it holds was read, but nothing will be saved"));
    store->setInt("played", 13); // lands in memory only
    EXPECT_EQ(store->getInt("played"), 13);
    // Destroying an ordinary store commits pending writes. Here the file must keep its time
    // through that moment, and opening it again must give 12 and not 13.
    store.reset();
    EXPECT_EQ(std::filesystem::last_write_time(file()), before);
    EXPECT_EQ(PreferencesStore::open(file())->getInt("played"), 12);
}

// A read-only folder is noticed at open. The superuser writes anywhere, so as root the open
// runs in a child that has given up its privileges for those of an ordinary user.
TEST_F(PreferencesStoreTest, OpenNoticesAReadOnlyFolder) {
    // The temporary store is destroyed at the end of this statement, so 3 is in the file before
    // the permissions change.
    PreferencesStore::open(file())->setInt("played", 3);
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        // -wal and -shm may be gone after the close, so only files that exist change owner.
        for (const std::string suffix : {"", "-wal", "-shm"}) {
            const std::filesystem::path path = file().string() + suffix;
            if (std::filesystem::exists(path)) {
                ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
            }
        }
        ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    }
    // The owner may list and enter the folder but not create files in it, such as the log SQLite
    // puts beside a database.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    // Folds both facts into one bool, because as root it runs in a child that answers only through
    // its exit status. The echo it switches off has to be restored only when it runs in this
    // process.
    const auto opensAsACopy = [this] {
        Log::setEchoToStderr(false);
        auto store = PreferencesStore::open(file());
        return store->isReadOnlyCopy() && store->getInt("played") == 3;
    };
    bool copied = false;
    if (root) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The group is given up first: after setuid the process may no longer change it. _exit
        // ends the child without running the exit handlers or flushing the buffers it inherited
        // from the test program.
        if (child == 0)
            _exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && opensAsACopy() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that crashed has no exit status to read, so WIFEXITED comes first and a crash
        // counts as failure.
        copied = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        copied = opensAsACopy();
        Log::setEchoToStderr(true);
    }
    // Restored before the expectation, because an ordinary user cannot delete files in a folder
    // without write permission.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(copied);
}

TEST_F(PreferencesStoreTest, WritingOneKeyDoesNotRewriteALargeNeighbour) {
    auto store = PreferencesStore::open(file());
    store->setString("LastGame", std::string(6 << 20, 's'));
    store->save();
    // The log has to be empty or absent here, so that what is measured next belongs to the small
    // write alone.
    ASSERT_EQ(sizeOf(walOf(file())), 0u);

    store->setInt("STATISTICS", 1);
    // Waits for the commit; without it the log could still be empty and the size check would prove
    // nothing. Writing the 6291456-byte game again would go far beyond the limit of 65536.
    store->flush();
    // One row's page and the pages above it, not the megabytes of the saved game.
    EXPECT_LT(sizeOf(walOf(file())), 64u * 1024);
}

TEST_F(PreferencesStoreTest, LargeWritesFoldTheLogBackIntoTheDatabase) {
    auto store = PreferencesStore::open(file());
    const std::string game(3 << 20, 'g');
    std::uintmax_t largestLog = 0;
    for (int save = 0; save < 8; ++save) {
        store->setString("LastGame", game + std::to_string(save));
        store->flush();
        // Sampled after each flush because the log can shrink again, and its final size alone
        // would hide a peak.
        largestLog = std::max(largestLog, sizeOf(walOf(file())));
    }
    // Without checkpoints the log would hold all eight copies (24 MB).
    EXPECT_LT(largestLog, 8u << 20);
    EXPECT_EQ(store->getString("LastGame"), game + "7");

    // Small writes fold too, once they add up.
    for (int second = 0; second < 2000; ++second) {
        // A flush after each write keeps the 2000 writes from being grouped into a few commits.
        store->setInt("STATISTICS_SPIDER", second);
        store->flush();
    }
    EXPECT_LT(sizeOf(walOf(file())), 8u << 20);
}

TEST_F(PreferencesStoreTest, FileThatCannotBeOpenedFallsBackToMemoryAndIsLeftAlone) {
    // A folder where the file should be: not damaged, just unusable, so nothing is renamed.
    std::filesystem::create_directories(file());
    ScopedLogCapture log;
    Log::setEchoToStderr(false);
    auto store = PreferencesStore::open(file());
    Log::setEchoToStderr(true);

    EXPECT_TRUE(store->isInMemory());
    EXPECT_TRUE(log.containsFragment("using an in-memory store"));
    EXPECT_TRUE(log.containsFragment(file().string()));
    // A damaged file would have been moved aside; this folder must still stand under its own name.
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    store->setInt("k", 4);
    EXPECT_EQ(store->getInt("k"), 4);
}

} // namespace
} // namespace Engine

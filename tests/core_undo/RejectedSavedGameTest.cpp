// Keeping a rejected saved game aside: the file it is written to, and the store key it goes
// under when no file can be written.

#include "core/RejectedSavedGame.h"

#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "tests/support/DataFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace Cardora::Controller;
namespace fs = std::filesystem;

namespace {

// 2024-01-31 23:59:59 UTC.
const std::chrono::system_clock::time_point kLastSecondOfJanuary =
    std::chrono::system_clock::from_time_t(1706745599);

// Writes with the fixed time, so the resulting names can be spelled out, and expects that no
// problem is reported.
fs::path write(const fs::path& folder, const std::string& key, const std::string& text) {
    std::string problem;
    fs::path file = RejectedSavedGame::writeFile(folder, key, text, kLastSecondOfJanuary, problem);
    EXPECT_EQ(problem, "") << key;
    return file;
}

} // namespace

TEST(RejectedSavedGame, EachIsWrittenWholeAsANewPrivateFileNamedAfterItsKeyAndTheUtcTime) {
    CardoraTest::ScopedDataFolder data;
    // Neither level exists yet, so the write has to create both; their permissions are checked
    // separately below.
    const fs::path folder = data.path() / "deeper" / "rejected";
    // The zero byte is appended as a char, because inside a literal it would end the conversion to
    // std::string. Together with 0xff, which is not valid UTF-8, it shows whether the text is cut
    // or converted on the way.
    const std::string text = std::string("{\"States\":[") + '\0' + "\xff]";

    fs::path first = write(folder, "KlondikeLastGame", text);
    // The name is the key, the UTC date and the UTC time; local time would give another name in
    // most time zones.
    EXPECT_EQ(first, folder / "KlondikeLastGame-20240131-235959.json");
    EXPECT_EQ(CardoraTest::readFile(first), text) << "byte for byte";
    // Reading and writing for the owner alone, with nothing for group or others.
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions(), fs::perms::owner_all);

    // Within the same second: new names, and nothing kept before is replaced. A name that is
    // taken by a dangling link is taken too.
    fs::create_symlink(data.path() / "nowhere", folder / "KlondikeLastGame-20240131-235959-3.json");
    EXPECT_EQ(write(folder, "KlondikeLastGame", "second"),
              folder / "KlondikeLastGame-20240131-235959-2.json");
    // Number 3 is held by the link. A plain existence check follows links and would call that name
    // free, because the target does not exist, so the link itself has to count and the third text
    // goes to number 4.
    EXPECT_EQ(write(folder, "KlondikeLastGame", "third"),
              folder / "KlondikeLastGame-20240131-235959-4.json");
    EXPECT_EQ(CardoraTest::readFile(first), text);
    // Writing through the link would have created its target.
    EXPECT_FALSE(fs::exists(data.path() / "nowhere"));

    // A temporary file that a stopped run left for the next name is not taken for a kept one.
    std::ofstream(folder / "SpiderLastGame-20240131-235959.json.tmp") << "half";
    fs::path spider = write(folder, "SpiderLastGame", "whole");
    // The final name is still free, so it is used without a number despite the leftover beside it.
    EXPECT_EQ(spider, folder / "SpiderLastGame-20240131-235959.json");
    EXPECT_EQ(CardoraTest::readFile(spider), "whole");
    // Covers the leftover as well as the temporary files of these writes: none may remain in the
    // folder.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(RejectedSavedGame, NoKeyNamesAFileOutsideTheFolder) {
    CardoraTest::ScopedDataFolder data;
    const fs::path folder = data.path() / "rejected";
    // Slashes and spaces become underscores, and so does a dot at the start, while later dots
    // stay. "../../etc/x" thus turns into "_._.._etc_x", a single file name with no path parts. An
    // empty key becomes one underscore, so the name never starts with the dash.
    struct Case {
        const char* key;
        const char* name;
    } cases[] = {
        {"../../etc/x", "_._.._etc_x-20240131-235959.json"},
        {"/abs", "_abs-20240131-235959.json"},
        {".hidden", "_hidden-20240131-235959.json"},
        {"", "_-20240131-235959.json"},
        {"Freecell Last Game", "Freecell_Last_Game-20240131-235959.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(write(folder, c.key, "x"), folder / c.name) << c.key;
}

TEST(RejectedSavedGame, AFolderThatCannotBeMadeSaysWhyAndWritesNothing) {
    CardoraTest::ScopedDataFolder data;
    std::ofstream(data.path() / "file") << "in the way";
    std::string problem;
    // A regular file stands where a parent folder is needed, so the folder cannot be created. The
    // failure is told by an empty path together with a filled problem text, not by an exception.
    fs::path file = RejectedSavedGame::writeFile(data.path() / "file" / "rejected", "K", "text",
                                                 kLastSecondOfJanuary, problem);
    EXPECT_TRUE(file.empty());
    EXPECT_NE(problem.find("cannot be created"), std::string::npos) << problem;
}

TEST(RejectedSavedGame, KeptAsideInTheDataFolderOrElseUnderAStoreKeyOfItsOwn) {
    // An empty store to begin with, so the key lists below contain only what keepAside put there.
    Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    CardoraTest::ScopedDataFolder data;
    {
        // The inner scope ends this capture before the second half starts its own.
        Engine::ScopedLogCapture log;
        RejectedSavedGame::Kept kept = RejectedSavedGame::keepAside("K", "one", "it is not JSON");
        ASSERT_TRUE(kept.ok);
        EXPECT_TRUE(data.keptAsideOnce("K", "one"));
        // The reported place is the path of the file itself, and the log message ends with the
        // same text.
        EXPECT_EQ(kept.place, data.rejectedFiles().front().string());
        EXPECT_TRUE(log.contains(Engine::LogLevel::Error,
                                 R"(Saved game "K" was rejected (it is not JSON); it is kept in )" +
                                     kept.place));
        EXPECT_TRUE(Engine::prefs().keys().empty()) << "the store is left alone";
    }

    // No folder can be made: the store keeps each text once, none over another.
    std::ofstream(data.path() / "taken") << "a file";
    // The data path now leads to a regular file, so its "rejected" subfolder cannot be made and
    // each call has to fall back to the store.
    Engine::Application::setPersistentDataPath(data.path() / "taken");
    Engine::ScopedLogCapture log;
    // "one" takes the plain key, "two" differs from it and gets the suffix -2, and the second
    // "one" matches what is already stored. It still counts as kept, but adds no third key.
    for (const char* text : {"one", "two", "one"})
        EXPECT_TRUE(RejectedSavedGame::keepAside("K", text, "why").ok) << text;
    EXPECT_EQ(Engine::prefs().getString("K.rejected"), "one");
    EXPECT_EQ(Engine::prefs().getString("K.rejected-2"), "two");
    EXPECT_EQ(Engine::prefs().keys(), (std::vector<std::string>{"K.rejected", "K.rejected-2"}));
    // The fragment stops at the opening bracket because the reason after it comes from the system
    // and may vary.
    EXPECT_TRUE(
        log.containsFragment(R"(Saved game "K" was rejected (why); it could not be kept in )" +
                             (data.path() / "taken" / "rejected").string() + " ("));
    EXPECT_TRUE(log.containsFragment(R"(, so it is kept under the store key "K.rejected-2")"));
}

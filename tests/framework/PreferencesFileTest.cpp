/*
 * Runs PreferencesFile against a real temporary folder and an in-memory engine store. Many tests
 * set values through one instance, flush, and then open a second instance on the same folder, so
 * what the second one answers must have come from disk. The build kind picks a pair of file names,
 * and the encryption switch picks which file of that pair a flush writes. The stamp kept in the
 * engine store has to stay the same between instances, or an encrypted file could not be read
 * back. Damaged input ends up in a copy with ".corrupt-" in its name, and failures are checked
 * through captured log lines.
 */
#include "framework/PreferencesFile.h"

#include "TempFolder.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using namespace Norvell;
using CardoraTest::readFile;
using CardoraTest::TempFolder;
using CardoraTest::writeFile;
using Engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so the folder and the engine store start empty,
// while instances opened within one test share both. The options carry a raw pointer to the store;
// instances are locals of the test body and are gone before the fixture's members are destroyed.
class PreferencesFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<Engine::PreferencesStore> engine = Engine::PreferencesStore::openInMemory();

    // Two calls give the same key constant and device identifier, so a second instance in the same
    // test can decrypt what the first one wrote.
    PlayerPrefsOptions options(bool development = false) {
        PlayerPrefsOptions o;
        o.folder = folder.path();
        o.engineStore = engine.get();
        o.keyConstant = "Nv7q";
        o.developmentBuild = development;
        o.deviceIdentifier = [] { return std::string("device-0001"); };
        return o;
    }
    std::unique_ptr<PreferencesFile> open(bool development = false) {
        return std::make_unique<PreferencesFile>(options(development));
    }
    // The order of a directory listing is unspecified, so callers check that there is one match
    // before they look at element 0.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(PreferencesFileTest, ADefaultReadIsStoredAndWrittenAtFlush) {
    auto prefs = open();
    EXPECT_EQ(prefs->GetInt("k", 5), 5);
    EXPECT_TRUE(prefs->HasKey("k"));
    prefs->Flush();
    EXPECT_EQ(readFile(folder / "QASettings.ini"), "k : 5 : System.Int32");
    // The second read offers 9 and still gets 5, because the first default had become the stored
    // value.
    EXPECT_EQ(prefs->GetInt("k", 9), 5);
}

TEST_F(PreferencesFileTest, FileNamesDependOnTheBuild) {
    auto release = open(false);
    // Both instances share the folder at the same time; that is harmless here because no value is
    // set and just the paths are compared.
    auto development = open(true);
    EXPECT_EQ(release->PlainFilePath(), folder / "QASettings.ini");
    EXPECT_EQ(release->EncryptedFilePath(), folder / "AdvancedQASettings.ini");
    EXPECT_EQ(development->PlainFilePath(), folder / "PlayerPrefs.txt");
    EXPECT_EQ(development->EncryptedFilePath(), folder / "TestPlayerPrefs.txt");
}

// The parameter is the encryption switch, so the same round trip runs once on the plain file and
// once on the encrypted one.
class PreferencesFileRoundTrip : public PreferencesFileTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(PreferencesFileRoundTrip, EveryKindWithSeparatorsAndBackslashesSurvivesAReload) {
    const bool encrypted = GetParam();
    {
        auto prefs = open();
        prefs->EnableEncryption(encrypted);
        // The value holds both separators of the file format, ";" between entries and ":" between
        // fields. It also ends in a backslash, which, written unescaped, could swallow the
        // separator that follows it.
        prefs->SetString("text", "semi ; colon : slash \\ end\\");
        // Keys need the same escaping as values, and an empty value must come back as a present
        // key.
        prefs->SetString("key;with:all\\three", "");
        prefs->SetInt("int", -7);
        prefs->SetFloat("float", 0.3f);
        prefs->SetBool("flag", true);
        prefs->Flush();
    }
    // The reload is not told whether to expect encryption; it has to work that out from the file
    // it finds in the folder.
    auto reloaded = open();
    EXPECT_EQ(reloaded->WasReadPlayerPrefsFileEncrypted(), encrypted);
    EXPECT_EQ(reloaded->GetString("text"), "semi ; colon : slash \\ end\\");
    EXPECT_EQ(reloaded->GetString("key;with:all\\three"), "");
    EXPECT_EQ(reloaded->GetInt("int", 0), -7);
    // Compared exactly, not approximately: the stored text must carry enough digits to give back
    // the very same float.
    EXPECT_EQ(reloaded->GetFloat("float", 0), 0.3f);
    EXPECT_TRUE(reloaded->GetBool("flag", false));
    // Five keys were set, so a sixth entry would mean that a separator inside a key or value had
    // split it.
    EXPECT_EQ(reloaded->Table().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, PreferencesFileRoundTrip, ::testing::Bool());

TEST_F(PreferencesFileTest, TheEncryptedAndPlainFilesReplaceEachOther) {
    auto prefs = open();
    prefs->SetInt("k", 1);
    prefs->EnableEncryption(true);
    prefs->Flush();
    EXPECT_TRUE(fs::exists(folder / "AdvancedQASettings.ini"));
    EXPECT_FALSE(fs::exists(folder / "QASettings.ini"));
    // Plain entries name their type, such as System.Int32, so finding no "System" shows that the
    // content is not stored as plain text.
    EXPECT_EQ(readFile(folder / "AdvancedQASettings.ini").find("System"), std::string::npos);

    prefs->EnableEncryption(false);
    prefs->Flush(); // the change mark stays set, so this writes again
    EXPECT_FALSE(fs::exists(folder / "AdvancedQASettings.ini"));
    EXPECT_EQ(readFile(folder / "QASettings.ini"), "k : 1 : System.Int32");
}

TEST_F(PreferencesFileTest, NothingIsWrittenUntilSomethingChanges) {
    auto prefs = open();
    // Unlike a read with a default, asking whether a key exists must not add it to the table,
    // which leaves the flush nothing to write.
    prefs->HasKey("k");
    prefs->Flush();
    EXPECT_FALSE(fs::exists(folder / "QASettings.ini"));
}

TEST_F(PreferencesFileTest, KeysOnlyTheEngineStoreHoldsMoveOnTheirFirstRead) {
    engine->setInt("launches", 12);
    engine->setFloat("minutes", 2.5f);
    engine->setString("origin", "menu");
    engine->setInt("flag", 1);
    engine->setString("count", "not a number");

    auto prefs = open();
    EXPECT_EQ(prefs->GetInt("launches", 0), 12);
    EXPECT_EQ(prefs->GetFloat("minutes", 0), 2.5f);
    EXPECT_EQ(prefs->GetString("origin"), "menu");
    EXPECT_FALSE(engine->hasKey("launches"));
    EXPECT_FALSE(engine->hasKey("minutes"));
    EXPECT_FALSE(engine->hasKey("origin"));

    // Flags never move, and a value of another kind stays where it is.
    EXPECT_FALSE(prefs->GetBool("flag", false));
    EXPECT_TRUE(engine->hasKey("flag"));
    Engine::ScopedLogCapture log;
    // A string sits under this key, so an int read answers its default of 3, logs the mismatch and
    // leaves the engine's value in place.
    EXPECT_EQ(prefs->GetInt("count", 3), 3);
    EXPECT_EQ(engine->getString("count"), "not a number");
    EXPECT_TRUE(log.containsFragment("\"count\" in the engine store is not a whole number"));

    // The moved values have already left the engine store, so until this flush they exist in the
    // table alone.
    prefs->Flush();
    auto reloaded = open();
    EXPECT_EQ(reloaded->GetInt("launches", 0), 12);
    EXPECT_EQ(reloaded->GetString("origin"), "menu");
}

TEST_F(PreferencesFileTest, ReadingAKeyAsAnotherKindAnswersTheDefaultAndKeepsTheValue) {
    auto prefs = open();
    prefs->SetString("name", "x");
    Engine::ScopedLogCapture log;
    EXPECT_EQ(prefs->GetInt("name", 4), 4);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "PlayerPrefs: \"name\" holds System.String, not System.Int32"));
    // Getting "x" back shows that the default 4 was answered without being stored over the string.
    EXPECT_EQ(prefs->GetString("name"), "x");
}

TEST_F(PreferencesFileTest, TheStampIsMadeOnceAndKeysTheEncryptedFile) {
    {
        auto prefs = open();
        // Opening the file is enough to create the stamp from the device identifier; no value has
        // been set yet.
        EXPECT_EQ(engine->getString("stamp"), "device-0001");
        prefs->EnableEncryption(true);
        prefs->SetInt("k", 1);
        prefs->Flush();
    }
    // The stamp in the store wins over the device identifier.
    PlayerPrefsOptions o = options();
    // If the key were rebuilt from this identifier, the file would not decrypt and the read below
    // would answer 0 instead of 1.
    o.deviceIdentifier = [] { return std::string("another-device"); };
    PreferencesFile reloaded(o);
    EXPECT_EQ(reloaded.GetInt("k", 0), 1);
}

TEST_F(PreferencesFileTest, AnUndecryptableFileIsKeptAsideAndTheTableStartsEmpty) {
    // Placed under the release build's encrypted name, so the loader takes it for an encrypted
    // file and fails to decrypt it.
    writeFile(folder / "AdvancedQASettings.ini", "this is not what was written");
    Engine::ScopedLogCapture log;
    auto prefs = open();
    EXPECT_TRUE(log.containsFragment("Files corrupted. The game will be reinitiated. Reason = "));
    EXPECT_TRUE(log.containsFragment("PlayerPrefs: the unreadable file was kept as "));
    EXPECT_TRUE(prefs->Table().empty());
    // The flag tells which kind of file was found, even though its content could not be used.
    EXPECT_TRUE(prefs->WasReadPlayerPrefsFileEncrypted());

    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), "this is not what was written");

    // The instance stays usable after the failed load: it can write a fresh encrypted file that
    // the next instance reads.
    prefs->EnableEncryption(true);
    prefs->SetInt("k", 2);
    prefs->Flush();
    EXPECT_EQ(open()->GetInt("k", 0), 2);
}

TEST_F(PreferencesFileTest, AFileWithMalformedEntriesKeepsItsGoodOnesAndACopy) {
    // The second entry has no value or type field. It is dropped, while the entry before it still
    // loads as 3.
    const std::string damaged = "good : 3 : System.Int32 ; garbage";
    writeFile(folder / "QASettings.ini", damaged);
    auto prefs = open();
    EXPECT_EQ(prefs->GetInt("good", 0), 3);
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The copy holds the whole original text, so the rejected part can still be recovered after a
    // later flush rewrites the file.
    EXPECT_EQ(readFile(aside[0]), damaged);
}

TEST_F(PreferencesFileTest, AFailedFlushKeepsTheOldFilesAndTheTable) {
    auto prefs = open();
    prefs->SetInt("k", 1);
    prefs->EnableEncryption(true);
    prefs->Flush();
    const std::string before = readFile(folder / "AdvancedQASettings.ini");

    // Something in the way of the new file: the old one must stay whole, and so must the
    // encrypted one when the plain file is the target.
    fs::create_directory(Engine::temporaryPathFor(folder / "QASettings.ini"));
    // The directory created above occupies the name that the new file is first written under, so
    // it cannot be opened as a file. The target is now the plain file, while the saved data on
    // disk is the encrypted one with k = 1.
    prefs->EnableEncryption(false);
    prefs->SetInt("k", 2);
    Engine::ScopedLogCapture log;
    prefs->Flush();
    EXPECT_TRUE(
        log.contains(LogLevel::Warning, "PlayerPrefs::Flush() opening file for writing failed: " +
                                            (folder / "QASettings.ini").string()));
    // The other file may be deleted after the new one is in place, not before; otherwise this
    // failure would leave no saved data at all.
    EXPECT_EQ(readFile(folder / "AdvancedQASettings.ini"), before);
    EXPECT_FALSE(fs::exists(folder / "QASettings.ini"));
    // The table keeps the unsaved 2, although the file still holds 1.
    EXPECT_EQ(prefs->GetInt("k", 0), 2);
}

TEST_F(PreferencesFileTest, AnInterruptedFlushIsResolvedTowardsTheNewerFile) {
    // A crash after the new file was renamed into place but before the other was deleted.
    {
        auto prefs = open();
        prefs->EnableEncryption(true);
        prefs->SetInt("k", 1);
        prefs->Flush();
    }
    writeFile(folder / "QASettings.ini", "k : 2 : System.Int32");
    // The time is set by hand because two writes in quick succession may get the same timestamp,
    // which would leave neither file newer.
    fs::last_write_time(folder / "QASettings.ini",
                        fs::last_write_time(folder / "AdvancedQASettings.ini") +
                            std::chrono::seconds(5));
    // A leftover of a write that never finished changes nothing.
    writeFile(Engine::temporaryPathFor(folder / "QASettings.ini"), "k : 3 : Sys");
    // The three values tell the sources apart: 1 would be the encrypted file, 2 the newer plain
    // one and 3 the unfinished temporary one.
    EXPECT_EQ(open()->GetInt("k", 0), 2);
}

} // namespace

namespace {

// A folder where the file should be is neither read as an empty table in silence nor moved.
TEST_F(PreferencesFileTest, AFolderInPlaceOfTheFileIsLoggedAndLeftAlone) {
    // The inner folder gives the outer one some content, and its survival is checked below.
    fs::create_directories(folder / "AdvancedQASettings.ini" / "inside");
    Engine::ScopedLogCapture log;
    auto prefs = open();
    EXPECT_FALSE(prefs->HasKey("anything"));
    EXPECT_TRUE(log.containsFragment("is a folder, not a file; the table starts empty"));
    EXPECT_TRUE(fs::is_directory(folder / "AdvancedQASettings.ini" / "inside"));
    // Unreadable files are set aside under a new name, but a folder must stay where it is.
    EXPECT_TRUE(asideFiles().empty());
}

// Written files are the player's alone.
TEST_F(PreferencesFileTest, TheFlushedFileIsPrivate) {
    auto prefs = open();
    prefs->SetInt("k", 1);
    prefs->Flush();
    // The mask keeps the nine read, write and execute bits, so equality means that group and
    // others have no access.
    EXPECT_EQ(fs::status(folder / "QASettings.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace

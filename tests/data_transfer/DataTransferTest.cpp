/*
 * Carries player data out of an installation into a backup file and back in, and checks what each
 * step leaves behind. Every test builds its own Installation, whose places() gives the store and
 * the settings to ExportPlayerData and ImportPlayerData. Backups come from a real export or are
 * written by hand to be refused. The data is compared through listing(), taken before and after a
 * step, and reopen() follows where the result must hold on disk and not just in memory. The time
 * is fixed, so the date in a document and the names of files kept aside can be checked exactly.
 */
#include "PlayerDataFixture.h"
#include "framework/DataDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Json.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace Norvell;
using CardoraTest::fixedTime;
using CardoraTest::Installation;
using CardoraTest::modeOf;
using CardoraTest::readFile;
using CardoraTest::writeFile;
namespace fs = std::filesystem;

namespace {

// Changes the first match only. A missing piece must fail the test, because the unchanged text
// would still be a valid backup and would be imported where a refusal is expected.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A whole document around the given store and settings members.
std::string document(const std::string& store, const std::string& settings = "") {
    // The members are pasted in as raw text, so a case can hold what a JSON writer would not
    // produce, such as the same key twice. The rest is valid, so a refusal comes from the pasted
    // part. With no settings given, an empty object stands there, since a document without one is
    // refused.
    return R"({"format":"cardora-backup","version":1,"app":"1","written":"x","store":{)" + store +
           R"(},"settings":{)" + settings + "}}";
}

} // namespace

TEST(DataTransfer, EveryKeyComesBackWithItsKindAfterTheDataIsWiped) {
    Installation home;
    home.fillSample();
    const std::string before = home.listing();
    const fs::path backup = home.root / "backup.json";

    ExportResult exported = ExportPlayerData(home.places(), backup, fixedTime());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.leftOut, 0u);
    // Only the owner may read or write the backup.
    EXPECT_EQ(modeOf(backup), 0600u);
    // The temporary file next to the backup must be gone after a successful export.
    EXPECT_FALSE(fs::exists(Engine::temporaryPathFor(backup)));
    Engine::Json::Document written = Engine::Json::Document::parse(readFile(backup));
    EXPECT_EQ(written.root()["written"].asString(), "2024-05-01T12:00:00Z");
    EXPECT_EQ(written.root()["format"].asString(), "cardora-backup");
    EXPECT_EQ(written.root()["version"].asInt(), 1);

    home.store->deleteAll();
    home.settings->DeleteAll();
    home.settings->Flush();
    // Shows that the wipe reached both places. Without it, data left over from before could make
    // the listing match even if the import brought nothing back.
    ASSERT_EQ(home.listing(), "");

    ImportResult imported = ImportPlayerData(home.places(), backup, fixedTime());
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(home.listing(), before);
    // And so it stays on disk, the settings encrypted with this installation's key.
    home.reopen();
    EXPECT_FALSE(home.settings->Table().empty());
    EXPECT_EQ(home.listing(), before);
}

TEST(DataTransfer, ABackupFromAnotherInstallationKeepsThisOnesStampSoItsSettingsStayReadable) {
    // The name becomes the stamp kept in the store, so this installation and the default one,
    // "installation-one", have different stamps.
    Installation other("installation-two");
    other.fillSample("other");
    const fs::path backup = other.root / "backup.json";
    ASSERT_TRUE(ExportPlayerData(other.places(), backup, fixedTime()).ok);

    Installation home;
    home.fillSample("home");
    // Read before the import, which replaces the contents of the store. The settings file depends
    // on this stamp, so taking over the other installation's stamp would leave the settings
    // unreadable at the next start.
    const std::string ownStamp = home.store->getString(PreferencesFile::StampKey);
    ASSERT_EQ(ownStamp, "installation-one");
    ASSERT_TRUE(ImportPlayerData(home.places(), backup, fixedTime()).ok);

    EXPECT_EQ(home.store->getString(PreferencesFile::StampKey), ownStamp);
    EXPECT_EQ(home.store->getString(CardoraTest::kSavedGameKey),
              other.store->getString(CardoraTest::kSavedGameKey));
    const std::string imported = home.listing();
    home.reopen();
    EXPECT_EQ(home.listing(), imported);
    // Compared after reopening, so the table has been read back from the file. It matches the
    // other installation's settings although the file was written under this one's stamp.
    EXPECT_EQ(home.settings->Table(), other.settings->Table());
}

TEST(DataTransfer, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
    Installation home;
    home.fillSample();
    const fs::path backup = home.root / "backup.json";
    ASSERT_TRUE(ExportPlayerData(home.places(), backup, fixedTime()).ok);
    const std::string valid = readFile(backup);
    // Makes the current data differ from the backup. Were a file made from valid imported after
    // all, this key would vanish and the listing would show it.
    home.store->setString("Later", "changed after the export");
    const std::string before = home.listing();

    // A good entry, used where the store must be in order so that the refusal comes from something
    // else, and used twice for the repeated key.
    const std::string intEntry = R"("n":{"kind":"int","value":1})";
    struct Case {
        const char* name;
        // Puts something at the given path: a file, a folder or, in the last case, nothing. It is
        // a std::function because some of the lambdas capture valid or intEntry, which a plain
        // function pointer cannot do.
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"not JSON", [](const fs::path& f) { writeFile(f, "Cardora backup, 2024"); }, "not JSON"},
        {"cut short", [&](const fs::path& f) { writeFile(f, valid.substr(0, valid.size() / 2)); },
         "cut short"},
        {"empty file", [](const fs::path& f) { writeFile(f, ""); }, "not JSON"},
        {"a JSON list", [](const fs::path& f) { writeFile(f, "[1,2]"); }, "not a Cardora backup"},
        {"no format", [](const fs::path& f) { writeFile(f, R"({"version":1})"); },
         "names no format"},
        {"another format",
         [&](const fs::path& f) { writeFile(f, replaced(valid, "cardora-backup", "photo-album")); },
         "\"photo-album\""},
        {"a newer version",
         [&](const fs::path& f) {
             writeFile(f, replaced(valid, "\"version\":1", "\"version\":2"));
         },
         "newer Cardora (format version 2)"},
        {"version as text",
         [&](const fs::path& f) {
             // The right version number but as text, which must not be converted.
             writeFile(f, replaced(valid, "\"version\":1", "\"version\":\"1\""));
         },
         "format version"},
        {"an unknown kind",
         [](const fs::path& f) { writeFile(f, document(R"("n":{"kind":"long","value":1})")); },
         "unknown kind \"long\""},
        {"no kind", [](const fs::path& f) { writeFile(f, document(R"("n":{"value":1})")); },
         "has no kind"},
        {"int given as text",
         [](const fs::path& f) { writeFile(f, document(R"("n":{"kind":"int","value":"7"})")); },
         "not a whole number"},
        {"int out of range",
         [](const fs::path& f) {
             // 3000000000 is a whole number but more than 2147483647, the largest 32-bit int, so
             // it must be refused and not wrapped to a negative value.
             writeFile(f, document(R"("n":{"kind":"int","value":3000000000})"));
         },
         "not a whole number that fits"},
        {"string given as number",
         [](const fs::path& f) { writeFile(f, document(R"("s":{"kind":"string","value":5})")); },
         "not text"},
        {"float past the float range",
         [](const fs::path& f) { writeFile(f, document(R"("v":{"kind":"float","value":1e300})")); },
         "not a finite float"},
        {"float past any number",
         [](const fs::path& f) { writeFile(f, document(R"("v":{"kind":"float","value":1e999})")); },
         "not JSON"},
        {"float as null",
         [](const fs::path& f) { writeFile(f, document(R"("v":{"kind":"float","value":null})")); },
         "not a finite float"},
        {"bool as number",
         [&](const fs::path& f) {
             // The kind bool is known in the settings only, so the entry goes there and the store
             // gets a good one. The case after this puts a bool in the store and is refused for
             // its kind instead.
             writeFile(f, document(intEntry, R"("b":{"kind":"bool","value":1})"));
         },
         "true or false"},
        {"store kind in the settings only",
         [](const fs::path& f) { writeFile(f, document(R"("b":{"kind":"bool","value":true})")); },
         "unknown kind \"bool\""},
        {"unread without its type",
         [&](const fs::path& f) {
             writeFile(f, document(intEntry, R"("u":{"kind":"unread","value":"1.5"})"));
         },
         "no type name"},
        {"a key twice",
         [&](const fs::path& f) { writeFile(f, document(intEntry + "," + intEntry)); },
         "names \"n\" twice"},
        {"a member of an entry twice",
         [](const fs::path& f) {
             // With the first kind the value 1 would fit, with the second it would not. The entry
             // is refused for the repetition itself, so the outcome does not hang on which of the
             // two a reader picks.
             writeFile(f, document(R"("n":{"kind":"int","kind":"string","value":1})"));
         },
         "names \"kind\" twice"},
        {"the store twice",
         [&](const fs::path& f) {
             // Puts an empty store in front of the full one. A reader that took the first would
             // wipe the player's data without a word.
             writeFile(f, replaced(valid, "\"store\":{", "\"store\":{},\"store\":{"));
         },
         "names \"store\" twice"},
        {"an empty key",
         [](const fs::path& f) { writeFile(f, document(R"("":{"kind":"int","value":1})")); },
         "empty key"},
        {"a key far too long",
         [](const fs::path& f) {
             // One byte over the limit, the shortest key that is too long.
             writeFile(f, document("\"" + std::string(MaxDataKeyBytes + 1, 'k') +
                                   R"(":{"kind":"int","value":1})"));
         },
         "longer than"},
        {"a saved game that is not JSON",
         [](const fs::path& f) {
             // The document itself parses, as the escaped quotes make a proper string. Only the
             // text inside it, {"Score": and then nothing, is cut short, so the saved game has to
             // be parsed on its own to notice.
             writeFile(f,
                       document(R"("KlondikeLastGame":{"kind":"string","value":"{\"Score\":"})"));
         },
         "saved game \"KlondikeLastGame\" is not valid JSON"},
        {"a saved game that is a number",
         [](const fs::path& f) {
             // A valid int entry under any ordinary key, but this key holds a saved game and must
             // be text.
             writeFile(f, document(R"("KlondikeLastGame":{"kind":"int","value":4})"));
         },
         "is not text"},
        {"no settings",
         [](const fs::path& f) {
             writeFile(f, R"({"format":"cardora-backup","version":1,"store":{}})");
         },
         "no \"settings\" object"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"a file over the size limit",
         [](const fs::path& f) {
             writeFile(f, "{");
             // Grows the file to one byte over the limit without writing it out. The content is
             // not JSON either, so the expected message also shows that the size is looked at
             // before the text is parsed.
             fs::resize_file(f, MaxDataDocumentBytes + 1);
         },
         "larger than"},
        {"no file at all", [](const fs::path&) {}, "cannot read"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so that what one leaves, such as the folder, is not in
        // the way of the next, and the case without a file finds none.
        const fs::path file = home.root / ("refused-" + std::to_string(n++));
        c.make(file);
        ImportResult result = ImportPlayerData(home.places(), file, fixedTime());
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.message.find("Nothing was imported"), std::string::npos) << c.name;
        EXPECT_NE(result.message.find(c.says), std::string::npos)
            << c.name << ": " << result.message;
        // A refused file must be turned down before the import starts to save or change data, so
        // no copy is kept aside either.
        EXPECT_TRUE(result.keptAside.empty()) << c.name;
        EXPECT_EQ(home.listing(), before) << c.name;
        EXPECT_TRUE(home.keptAside().empty()) << c.name;
    }
    home.reopen();
    EXPECT_EQ(home.listing(), before);
}

TEST(DataTransfer, TheDataBeforeAnImportIsKeptAsideAndRestoresIt) {
    Installation home;
    home.fillSample("backup");
    const fs::path backup = home.root / "backup.json";
    ASSERT_TRUE(ExportPlayerData(home.places(), backup, fixedTime()).ok);
    // One change of each sort: a key removed, a value replaced, a key added and a setting altered.
    // Restoring the current data later has to bring back all four.
    home.store->deleteKey("Worst");
    home.store->setString(CardoraTest::kSavedGameKey, R"({"Score":99})");
    home.store->setInt("Since the backup", 5);
    home.settings->SetBool("Rated", false);
    const std::string current = home.listing();

    ImportResult first = ImportPlayerData(home.places(), backup, fixedTime());
    ASSERT_TRUE(first.ok) << first.message;
    // The name holds the fixed time, 12:00:00 on 1 May 2024, down to the second. That is why a
    // second import at the same time needs a suffix.
    EXPECT_EQ(first.keptAside, home.data / "before-import-20240501-120000.json");
    EXPECT_EQ(modeOf(first.keptAside), 0600u);
    EXPECT_NE(first.message.find(first.keptAside.string()), std::string::npos) << first.message;
    // The import must really have changed something, or the restore below would prove nothing.
    EXPECT_NE(home.listing(), current);

    // A second import in the same second keeps the data under a name of its own.
    ImportResult second = ImportPlayerData(home.places(), first.keptAside, fixedTime());
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(second.keptAside, home.data / "before-import-20240501-120000-2.json");
    EXPECT_EQ(home.listing(), current);
    EXPECT_EQ(home.keptAside().size(), 2u);
}

TEST(DataTransfer, ASettingsFileThatCannotBeWrittenFailsTheImportAndKeepsTheDataAside) {
    Installation home;
    home.fillSample();
    const fs::path backup = home.root / "backup.json";
    ASSERT_TRUE(ExportPlayerData(home.places(), backup, fixedTime()).ok);
    // A folder where the settings file goes: the new file cannot replace it.
    const fs::path target = home.settings->EncryptedFilePath();
    fs::remove(target);
    // The folder is given something inside because an empty one could be removed or replaced more
    // easily. A file cannot be renamed over a folder.
    fs::create_directories(target / "occupied");
    home.settings->SetInt("Changed since", 1);

    ImportResult result = ImportPlayerData(home.places(), backup, fixedTime());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("the settings file could not be written"), std::string::npos)
        << result.message;
    EXPECT_EQ(home.keptAside().size(), 1u) << "the data from before the import is kept aside";
}

TEST(DataTransfer, AStoreThatKeepsNothingIsNotImportedInto) {
    Installation home;
    home.fillSample();
    const fs::path backup = home.root / "backup.json";
    ASSERT_TRUE(ExportPlayerData(home.places(), backup, fixedTime()).ok);
    // The places hold a plain pointer to this store, so memory has to stay alive until the import
    // is over.
    std::unique_ptr<Engine::PreferencesStore> memory = Engine::PreferencesStore::openInMemory();
    PlayerDataPlaces places = home.places();
    places.store = memory.get();
    ImportResult result = ImportPlayerData(places, backup, fixedTime());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("cannot be written"), std::string::npos) << result.message;
    EXPECT_TRUE(memory->keys().empty());
    // The import stops before keeping anything aside, so a store that cannot be written to leaves
    // no stray copies behind.
    EXPECT_TRUE(home.keptAside().empty());
}

TEST(DataTransfer, WhatNoDocumentCanHoldIsLeftOutAndTheRestStillImports) {
    Installation home;
    home.fillSample();
    // Three values cannot go into the document: a saved game whose text breaks off, and below it a
    // NaN and an infinity, for which JSON has no numbers. They make up the 3 expected in leftOut,
    // and the export still succeeds.
    home.store->setString(CardoraTest::kSavedGameKey, "{\"States\":[");
    home.settings->SetFloat("Broken ratio", std::nanf(""));
    home.settings->SetFloat("Endless", std::numeric_limits<float>::infinity());
    const fs::path backup = home.root / "backup.json";

    ExportResult exported = ExportPlayerData(home.places(), backup, fixedTime());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.leftOut, 3u);
    EXPECT_NE(exported.message.find("3 left out"), std::string::npos) << exported.message;

    ImportResult imported = ImportPlayerData(home.places(), backup, fixedTime());
    ASSERT_TRUE(imported.ok) << imported.message;
    // An import replaces the data and does not merge into it. These three were present until now
    // and are gone because the backup does not hold them.
    EXPECT_FALSE(home.store->hasKey(CardoraTest::kSavedGameKey));
    EXPECT_FALSE(home.settings->HasKey("Broken ratio"));
    EXPECT_FALSE(home.settings->HasKey("Endless"));
    // The smallest int comes through unchanged, so the range check on import accepts the limit
    // itself.
    EXPECT_EQ(home.store->getInt("Worst"), std::numeric_limits<int>::min());
}

TEST(DataTransfer, AnExportReplacesOnlyAFile) {
    Installation home;
    home.fillSample();
    const fs::path folder = home.root / "a folder";
    fs::create_directory(folder);
    ExportResult onFolder = ExportPlayerData(home.places(), folder, fixedTime());
    EXPECT_FALSE(onFolder.ok);
    EXPECT_NE(onFolder.message.find("is a folder"), std::string::npos) << onFolder.message;
    EXPECT_TRUE(fs::is_directory(folder));

    // The folder for the backup does not exist, and the export reports this instead of creating
    // it.
    ExportResult nowhere =
        ExportPlayerData(home.places(), home.root / "missing" / "backup.json", fixedTime());
    EXPECT_FALSE(nowhere.ok);
    EXPECT_NE(nowhere.message.find("cannot create"), std::string::npos) << nowhere.message;

    const fs::path old = home.root / "old.json";
    writeFile(old, "an older backup");
    // The old file is open to everyone. The new backup must not take over those permissions, so
    // 0600 is expected after the export.
    fs::permissions(old, fs::perms::all);
    ASSERT_TRUE(ExportPlayerData(home.places(), old, fixedTime()).ok);
    EXPECT_EQ(modeOf(old), 0600u);
    // The old content was not JSON, so a text that parses shows it was replaced.
    EXPECT_TRUE(Engine::Json::Document::parse(readFile(old)).ok());
}

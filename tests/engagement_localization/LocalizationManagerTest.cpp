// The manager: loads from the streaming assets and the lookups they answer, the files it
// refuses (and that a refused load leaves nothing of the table before it), the single live
// instance, and the language of the running game.

#include "LocalizationFixture.h"

#include <functional>
#include <sys/stat.h>

namespace LocalizationTest {
namespace {

using Engine::LogLevel;
using Oskel::LocalizationManager;

// One manager takes all three loads, so each load has to replace the texts of the one before. A
// key the table lacks gets a marker with its name, not an empty text, and the manager is still
// ready.
TEST_F(ManagerTest, TheExampleTableAnswersEachLanguage) {
    writeTable("texts", ExampleTable);
    start();
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"es", "play", "Jugar"},
        {"fr", "play", "Play"},
        {"es", "quit", "Localized text not found [quit]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        manager->LoadLocalizedText("texts", c.language);
        EXPECT_TRUE(manager->IsReady());
        EXPECT_EQ(LocalizationManager::GetLocalizedValue(c.key), c.text);
        EXPECT_TRUE(
            h.log().contains(LogLevel::Info, "Data loaded, dictionary contains: 1 entries"));
        // Taking the lines empties the log, so the "Data loaded" check of the next case can't be
        // met by this load's line.
        h.log().take();
    }
}

TEST_F(ManagerTest, BeforeAnyLoadEveryLookupIsEmptyAndThereIsNoFont) {
    // The manager exists only once start() has built the scene. Until then the static calls must
    // cope without an instance: lookups give an empty text, the language is "base" and SetLanguage
    // returns false.
    EXPECT_EQ(LocalizationManager::instance(), nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "base");
    EXPECT_FALSE(LocalizationManager::SetLanguage("es"));

    writeTable("texts", ExampleTable);
    settings->localizationLanguage = "es";
    settings->localizedFonts = {{"es", "Fonts/Spanish"}};
    start();
    // Its own start waits a frame and loads nothing, though the settings name a file.
    h.frames(3);
    EXPECT_FALSE(manager->IsReady());
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "");
    // The settings do list a font for "es", the language in use, but without a finished load there
    // is none to hand out.
    EXPECT_FALSE(LocalizationManager::GetLocalizedFont());
    EXPECT_FALSE(h.log().containsFragment("Data loaded"));
}

TEST_F(ManagerTest, AFileThatCannotBeUsedLeavesTheManagerNotReadyAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> make; // the file "bad.json"
        const char* error;
    };
    const std::filesystem::path bad = streamingAssets() / "bad.json";
    // Each entry puts its own kind of obstacle at bad.json just before the load; "missing" leaves
    // the place empty. Content that was read but can't be used is reported as "refused", a path
    // that can't be read as a file as "Cannot read".
    const Case cases[] = {
        {"missing", [] {}, "Cannot find localization file bad.json"},
        {"unparsable", [&] { writeTable("bad", R"({"items": [)"); },
         "Localization file bad.json refused: it is not JSON: "},
        {"repeated key",
         [&] {
             writeTable("bad", R"({"items": [{"key": "play", "base_value": "Play"},
                                             {"key": "play", "base_value": "Go"}]})");
         },
         "Localization file bad.json refused: the key \"play\" comes more than once"},
        {"a wrong kind",
         [&] { writeTable("bad", R"({"items": [{"key": "play", "base_value": 3}]})"); },
         "Localization file bad.json refused: items[0].base_value is not a text"},
        {"a folder", [&] { std::filesystem::create_directory(bad); },
         "Cannot read localization file bad.json: "},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(bad.c_str(), 0600), 0); },
         "Cannot read localization file bad.json: "},
    };
    writeTable("texts", ExampleTable);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a file, a folder or a pipe under this name, and
        // remove_all clears each of them as well as accepting that nothing is there.
        std::filesystem::remove_all(bad);
        c.make();
        // A good load comes first, so that the failed one has something to clear. Without it, the
        // checks for an empty table and an empty lookup would pass on a manager that had never
        // loaded.
        manager->LoadLocalizedText("texts", "es");
        ASSERT_TRUE(manager->IsReady());
        // Drops the "Data loaded" line of the good load, which the last check of this case would
        // otherwise find.
        h.log().take();

        manager->LoadLocalizedText("bad", "es");
        EXPECT_FALSE(manager->IsReady());
        EXPECT_TRUE(manager->localizedText().empty());
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "");
        EXPECT_TRUE(h.log().containsFragment(c.error));
        EXPECT_FALSE(h.log().containsFragment("Data loaded"));
    }
}

TEST_F(ManagerTest, ANameThatWouldLeaveTheStreamingAssetsIsRefused) {
    // The table that an unchecked "../x" or "a/../../x" would reach.
    CardoraTest::writeFile(assets / "x.json", ExampleTable);
    start();
    // StreamingAssets lies directly in the assets folder, so "../x", "a/../../x" and the absolute
    // path to x all lead to the x.json written above once ".json" is added. A load that skipped
    // the name check would become ready here.
    for (const std::string& name :
         {std::string("../x"), std::string("/etc/passwd"), std::string("a/../../x"),
          std::string(assets.path() / "x"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        manager->LoadLocalizedText(name, "es");
        EXPECT_FALSE(manager->IsReady());
        EXPECT_TRUE(h.log().containsFragment("refused"));
        // "Cannot find" would mean that the name had got as far as the search for a file; the
        // refusal has to come before that.
        EXPECT_FALSE(h.log().containsFragment("Cannot find"));
        h.log().take();
    }

    // A name with a subfolder stays inside and loads, so a slash alone is no reason to refuse.
    writeTable("lang/texts", ExampleTable);
    manager->LoadLocalizedText("lang/texts", "es");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Jugar");
}

TEST_F(ManagerTest, AssetsInsideAnApplicationPackageAreNotSupported) {
    start();
    // The path changes after the manager has started, so the load has to look at it when called.
    // TearDown puts the earlier path back.
    Engine::Application::setAssetsPath("jar:file:///data/app/base.apk!/assets");
    manager->LoadLocalizedText("texts", "es");
    EXPECT_FALSE(manager->IsReady());
    EXPECT_TRUE(h.log().containsFragment("inside the application package"));
}

TEST_F(ManagerTest, TheFirstManagerIsTheLiveOneALaterOneGoes) {
    start();
    Engine::GameObject* second = h.runtime().instantiate(
        [](Engine::GameObject& object) { object.addComponent<LocalizationManager>(); }, "Second");
    // The later manager's object is expected to be destroyed during the next frames. The handle
    // then tests false, whereas the raw pointer would dangle.
    Engine::Handle<Engine::GameObject> secondHandle(second);
    h.frames(2);
    EXPECT_EQ(LocalizationManager::instance(), manager);
    EXPECT_FALSE(secondHandle);
}

// SetLanguage takes the file name from the settings at each call, which is why changing
// localizationFile further down is enough to make the next load fail.
TEST_F(ManagerTest, SetLanguageLoadsTheSettingsFileForTheChosenLanguage) {
    writeTable("texts", R"({"items": [{"key": "play", "base_value": "Play", "localized_values": [
        {"language": "es", "value": "Jugar"}, {"language": "de", "value": "Spielen"}]}]})");
    settings->localizationLanguage = "es";
    start();
    EXPECT_EQ(manager->localizationFile(), "texts");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "es");

    // The version is read through a static call and may already have been raised by earlier tests
    // in the same process, so the checks compare with this value instead of a fixed number.
    const std::uint64_t before = LocalizationManager::LoadedVersion();
    EXPECT_TRUE(LocalizationManager::SetLanguage("de"));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "de");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Spielen");
    EXPECT_EQ(LocalizationManager::LoadedVersion(), before + 1);
    // A load that fails finishes nothing.
    settings->localizationFile = "gone";
    // The result is true although "gone" has no file: it doesn't tell whether the load succeeded.
    // The version, still at before + 1, shows that no load finished, while the current language
    // has already moved to "es".
    EXPECT_TRUE(LocalizationManager::SetLanguage("es"));
    EXPECT_EQ(LocalizationManager::LoadedVersion(), before + 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "es");
}

} // namespace
} // namespace LocalizationTest

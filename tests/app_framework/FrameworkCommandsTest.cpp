/*
 * Drives the application through its script commands and checks the JSON answers, from the first
 * boot through the consent question to the game scene. Each run has its own engine and driver but
 * keeps its preferences in a database inside the data folder, so two runs in turn on one folder
 * act as two launches of the same installation. Commands go in either one at a time, to look at a
 * single answer, or as a stream through the driver's loop, to see where the run ends and with
 * which exit code. Paths, preferences and message observers are shared by the process, so the
 * tests put back what they change.
 */
#include "app/script/FrameworkCommands.h"

#include "app/script/ScriptDriver.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "tests/framework/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

using Cardora::App::ScriptDriver;

namespace {

// One run of the application on a data folder: its own engine, the preferences store of
// that folder, and a stand-in for the game scene the settings name.
struct AppRun {
    // Declared before the driver, which is built on this harness's runtime and must be destroyed
    // first.
    Engine::Harness harness;
    ScriptDriver driver{harness.runtime()};

    // Opening the same folder again finds the earlier run's preferences, which is how consent
    // carries over. The scene name has to match the sceneToLoad value that DataFolder writes.
    explicit AppRun(const std::filesystem::path& data) {
        Engine::Application::setPersistentDataPath(data);
        Engine::installPrefs(Engine::PreferencesStore::open(data / "preferences.db"));
        harness.runtime().scenes().registerScene(
            "klondike", [](Engine::Scene& scene) { scene.createRoot("Table"); });
        // The basic commands are needed too: the scripts below use "prefs get" as a probe for
        // whether the run is still going.
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerFrameworkCommands(driver);
    }
    // The installed store outlives this object, so an in-memory one replaces it and later tests
    // don't write into this folder's database.
    ~AppRun() { Engine::installPrefs(Engine::PreferencesStore::openInMemory()); }

    std::string operator()(const std::string& line) { return driver.execute(line); }
    Engine::Json::Document json(const std::string& line) {
        return Engine::Json::Document::parse(driver.execute(line));
    }
};

struct DataFolder {
    CardoraTest::TempFolder folder;
    // Initialised from the folder, so it must stay declared after it. The file itself is written
    // in the constructor body.
    std::string settings = (folder / "settings.json").string();
    DataFolder() {
        CardoraTest::writeFile(folder / "settings.json",
                               R"({"sceneToLoad": "klondike", "animationTime": 3})");
    }
};

std::string text(const Engine::Json::Value& value) {
    return std::string(value.asString());
}

// An empty folder holds no earlier answer, so boot halts at the consent step with each consent
// still unknown and the logo scene showing.
TEST(FrameworkCommands, BootOnAFreshInstallationStopsAtTheTermsDialog) {
    DataFolder data;
    AppRun run(data.folder.path());
    Engine::Json::Document answer = run.json("boot " + data.settings);
    ASSERT_TRUE(answer.ok());
    const Engine::Json::Value& root = answer.root();
    EXPECT_EQ(text(root["scene"]), "logo");
    EXPECT_EQ(text(root["step"]), "consent");
    EXPECT_TRUE(root["termsDialog"].asBool());
    EXPECT_FALSE(root["quit"].asBool());
    EXPECT_EQ(text(root["consent"]["Publicidad"]), "unknown");
    EXPECT_EQ(text(root["consent"]["terms"]), "unknown");
    // The logo stayed for its three seconds before consent was asked.
    EXPECT_NEAR(run.harness.runtime().clock().time, 3.0, 0.05);
}

// The first run sits in a block of its own, so its store is replaced before the second run opens
// the same file.
TEST(FrameworkCommands, DecliningEndsTheRunAndTheQuestionStaysOpen) {
    DataFolder data;
    {
        AppRun run(data.folder.path());
        // The last command is a probe: if the loop went on after the decline, it would add a third
        // line of output.
        std::istringstream in("boot " + data.settings + "\nconsent decline\nprefs get x\n");
        std::ostringstream out;
        EXPECT_EQ(run.driver.run(in, out), 0);
        std::istringstream lines(out.str());
        std::string boot, decline, extra;
        std::getline(lines, boot);
        std::getline(lines, decline);
        EXPECT_FALSE(std::getline(lines, extra)) << "the run ends after the decline";
        Engine::Json::Document answer = Engine::Json::Document::parse(decline);
        ASSERT_TRUE(answer.ok()) << decline;
        EXPECT_TRUE(answer.root()["quit"].asBool());
        EXPECT_EQ(answer.root()["exitCode"].asInt(), 0);
        // The refusal shows as "no" within this run, yet the next boot opens the dialog again, so
        // it does not count as a lasting answer.
        EXPECT_EQ(text(answer.root()["consent"]["terms"]), "no");
        EXPECT_EQ(text(answer.root()["consent"]["Analiticas"]), "unknown");
    }
    AppRun next(data.folder.path());
    EXPECT_TRUE(next.json("boot " + data.settings).root()["termsDialog"].asBool());
}

TEST(FrameworkCommands, AcceptingContinuesToTheGameAndIsRememberedAtTheNextBoot) {
    DataFolder data;
    {
        AppRun run(data.folder.path());
        run("boot " + data.settings);
        // Taken after boot, so that the logo's three seconds stay out of the measured wait.
        double consentAt = run.harness.runtime().clock().time;
        Engine::Json::Document answer = run.json("consent accept");
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(text(answer.root()["scene"]), "klondike");
        EXPECT_EQ(text(answer.root()["step"]), "game");
        EXPECT_FALSE(answer.root()["termsDialog"].asBool());
        EXPECT_EQ(text(answer.root()["consent"]["terms"]), "yes");
        EXPECT_EQ(text(answer.root()["consent"]["Publicidad"]), "yes");
        EXPECT_EQ(text(answer.root()["consent"]["Analiticas"]), "yes");
        // One second after consent, then half a second for the game scene to settle.
        EXPECT_NEAR(run.harness.runtime().clock().time - consentAt, 1.5, 0.05);
        // The managers are running: the music pause has a listener.
        EXPECT_EQ(run("post AdvertisementManager.PauseMusic"),
                  R"({"posted":"AdvertisementManager.PauseMusic","observers":1})");
        // The pause above really reached its listener, so it is paired with an unpause before the
        // run ends.
        run("post AdvertisementManager.UnpauseMusic");
    }
    // A new engine on the same folder: reaching the game with no consent command shows that the
    // acceptance came from the stored preferences.
    AppRun next(data.folder.path());
    Engine::Json::Document answer = next.json("boot " + data.settings);
    EXPECT_EQ(text(answer.root()["step"]), "game");
    EXPECT_EQ(text(answer.root()["scene"]), "klondike");
    EXPECT_FALSE(answer.root()["termsDialog"].asBool());
}

// Boot without a path looks for KobuSettings.json in the assets folder. The test points that
// folder at an empty one first, then adds the file.
TEST(FrameworkCommands, BootReadsTheSettingsResourceAndQuitsWithMinusOneWithoutIt) {
    DataFolder data;
    CardoraTest::TempFolder assets;
    Engine::Application::setAssetsPath(assets.path());
    // The error about the settings is expected here, so it is kept off the test output. It is
    // still captured, and checked below.
    Engine::Log::setEchoToStderr(false);
    {
        AppRun run(data.folder.path());
        std::istringstream in("boot\nprefs get x\n");
        std::ostringstream out;
        EXPECT_EQ(run.driver.run(in, out), -1);
        // The whole output is parsed as one document, so an answer to the second command would
        // make this fail.
        Engine::Json::Document answer = Engine::Json::Document::parse(out.str());
        ASSERT_TRUE(answer.ok()) << out.str();
        EXPECT_EQ(text(answer.root()["step"]), "failed");
        EXPECT_EQ(answer.root()["exitCode"].asInt(), -1);
        EXPECT_TRUE(
            run.harness.log().contains(Engine::LogLevel::Error, "Kobu Settings not found!"));
    }
    Engine::Log::setEchoToStderr(true);
    CardoraTest::writeFile(assets / "KobuSettings.json", R"({"sceneToLoad": ""})");
    {
        AppRun run(data.folder.path());
        // The file is found this time, so the outcome is "stopped" on the logo scene and not
        // "failed".
        Engine::Json::Document answer = run.json("boot");
        EXPECT_EQ(text(answer.root()["step"]), "stopped");
        EXPECT_EQ(text(answer.root()["scene"]), "logo");
    }
    // The assets path is shared by the process, so it is cleared for later tests.
    Engine::Application::setAssetsPath({});
}

// The bad lines cover a missing file, a folder and an endless device given as settings, consent
// before any dialog is open, an unknown word, a missing message name and a payload that is an
// array instead of an object.
TEST(FrameworkCommands, MistakesAnswerWithAnErrorAndTheRunGoesOn) {
    DataFolder data;
    AppRun run(data.folder.path());
    for (const std::string& line :
         {"boot " + (data.folder / "missing.json").string(), "boot " + data.folder.path().string(),
          std::string("boot /dev/zero"), std::string("consent accept"),
          std::string("consent maybe"), std::string("post"), std::string("post Test.Ping [1, 2]"),
          std::string("fprefs"), std::string("fprefs set k 1")}) {
        Engine::Json::Document answer = run.json(line);
        ASSERT_TRUE(answer.ok()) << line;
        EXPECT_TRUE(answer.root()["error"].isString()) << line;
    }
    // A post whose payload holds numbers that once crashed the reader.
    EXPECT_FALSE(run.json(R"(post Test.Ping {"a":0.0000000407516410406296625e-324,"b":0e98})")
                     .root()
                     .has("error"));
    // The failed boots above did not use up the run's one boot. This one succeeds, and the next is
    // refused.
    EXPECT_TRUE(run.json("boot " + data.settings).root()["termsDialog"].asBool());
    EXPECT_TRUE(run.json("boot " + data.settings).root()["error"].isString())
        << "one run boots once";
}

TEST(FrameworkCommands, PostDeliversThePayloadToTheObservers) {
    DataFolder data;
    AppRun run(data.folder.path());
    // Starts at -1 so that a handler that never ran differs from both the payload's 3 and the
    // default 0.
    int received = -1;
    std::string origin;
    int owner = 0;
    // The handler captures locals by reference, so the observer has to be removed before the test
    // returns.
    Oskel::MessageObserver observer =
        Oskel::MessageObserver::Make(&owner, "ping", [&](const Oskel::Message& message) {
            received = message.payload().getInt("n", 0);
            origin = message.payload().getString("origin", "none");
        });
    Oskel::MessageManager::main().AddObserver("Test.Ping", observer);
    EXPECT_EQ(run(R"(post Test.Ping {"n": 3, "origin": "driver"})"),
              R"({"posted":"Test.Ping","observers":1})");
    EXPECT_EQ(received, 3);
    EXPECT_EQ(origin, "driver");
    run("post Test.Ping");
    EXPECT_EQ(received, 0) << "no payload: the handler's defaults";
    // Needs the same name and observer that were added.
    Oskel::MessageManager::main().RemoveObserver("Test.Ping", observer);
    EXPECT_EQ(run("post Test.Nobody"), R"({"posted":"Test.Nobody","observers":0})");
}

// The values are written straight through the framework preferences, without a boot, so the
// command must report the kind each was stored with. 0.5 is exact in binary and prints without
// rounding digits.
TEST(FrameworkCommands, FprefsReadsTheFrameworkFileByKind) {
    DataFolder data;
    AppRun run(data.folder.path());
    Norvell::PlayerPrefs::SetInt("Test.count", 3);
    Norvell::PlayerPrefs::SetFloat("Test.ratio", 0.5f);
    Norvell::PlayerPrefs::SetString("Test.name", "a : b ; c");
    Norvell::PlayerPrefs::SetBool("Test.flag", true);
    struct Case {
        const char* command;
        const char* answer;
    } cases[] = {
        {"fprefs get Test.count", R"({"key":"Test.count","kind":"int","value":3})"},
        {"fprefs get Test.ratio", R"({"key":"Test.ratio","kind":"float","value":0.5})"},
        {"fprefs get Test.name", R"({"key":"Test.name","kind":"string","value":"a : b ; c"})"},
        {"fprefs get Test.flag", R"({"key":"Test.flag","kind":"bool","value":true})"},
        {"fprefs get Test.none", R"({"key":"Test.none","exists":false})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.command), c.answer) << c.command;
    // Reading never creates the key.
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey("Test.none"));
    // The framework preferences are static and outlast this run, so the keys are removed again.
    for (const char* key : {"Test.count", "Test.ratio", "Test.name", "Test.flag"})
        Norvell::PlayerPrefs::DeleteKey(key);
}

} // namespace

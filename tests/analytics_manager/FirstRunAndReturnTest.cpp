// A player's first run and a return through the whole program: the start-up scene, consent,
// the analytics manager and its controllers on the stand-in services. What would be sent shows
// in the service files and through `events`; once analytics consent is withdrawn, nothing more
// reaches them.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/ConsentPackage.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/WallClock.h"
#include "tests/framework/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kSettings = R"({"sceneToLoad": "klondike", "animationTime": 1,
    "LoadAnalyticsModule": true, "analyticsProviders": [3, 5],
    "analyticsSettings": {"homeScreen": true, "SingularAPIKey": "key", "SingularAPISecret": "s"}})";

// One launch of the program on the player's data folder. The stores stay installed between
// launches of one test: the framework file of a process is loaded once and keeps the engine
// store it was loaded with, as the one launch of a real process does.
struct Launch {
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    Launch(const std::filesystem::path& data, const std::string& clock) {
        Engine::Application::setPersistentDataPath(data);
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        CardoraTest::writeFile(data / "settings.json", kSettings);
        driver.execute("clock " + clock);
        driver.execute("prefs set FirstPlay int 1");
    }
    ~Launch() { Engine::WallClock::reset(); }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    // "service:name" of every call `events` reports.
    std::vector<std::string> events() {
        std::string answer = driver.execute("events");
        Engine::Json::Document doc = Engine::Json::Document::parse(answer);
        std::vector<std::string> names;
        Engine::Json::Value list = doc.root()["events"];
        for (std::size_t i = 0; i < list.size(); ++i)
            names.push_back(std::string(list[i]["service"].asString("")) + ":" +
                            std::string(list[i]["name"].asString("")));
        return names;
    }
};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(FirstRunAndReturn, ConsentOpensTheServicesAndTheThirdDayBringsItsRetentionEvent) {
    CardoraTest::TempFolder data;
    Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
    {
        Launch first(data.path(), "2026-03-01T12:00:00");
        first("boot " + (data.path() / "settings.json").string());
        EXPECT_TRUE(first.events().empty()) << "nothing is sent before consent";
        first("consent accept");
        first("advance 12");
        std::vector<std::string> sent = first.events();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().rfind("singular:", 0), 0u) << "Singular is listed first";
        EXPECT_TRUE(contains(sent, "singular:initialize"));
        EXPECT_FALSE(contains(sent, "singular:Retention_Day_3_")) << "the first start only plans";
        EXPECT_NE(first("fprefs get RetentionDay3").find("2026-03-04"), std::string::npos);
    }
    const std::string singularBefore =
        CardoraTest::readFile(data.path() / "analytics-singular.jsonl");
    {
        Launch back(data.path(), "2026-03-04T09:00:00");
        back("boot " + (data.path() / "settings.json").string());
        back("advance 12");
        EXPECT_TRUE(contains(back.events(), "singular:Retention_Day_3_"));
        EXPECT_EQ(back("fprefs get RetentionDay3").find("2026-03-04"), std::string::npos)
            << "a sent day is forgotten";
    }
    const std::string singularAfter =
        CardoraTest::readFile(data.path() / "analytics-singular.jsonl");
    EXPECT_EQ(singularAfter.rfind(singularBefore, 0), 0u) << "earlier lines are kept";
    EXPECT_NE(singularAfter.find("Retention_Day_3_"), std::string::npos);
}

TEST(FirstRunAndReturn, WithdrawnAnalyticsConsentStopsEverythingReachingTheServices) {
    CardoraTest::TempFolder data;
    Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
    Launch run(data.path(), "2026-03-01T12:00:00");
    run("boot " + (data.path() / "settings.json").string());
    run("consent accept");
    run("advance 1");
    run.events();
    Engine::ConsentService::shared().setState("Analiticas", Engine::ConsentState::No);
    // The consent watch looks again within 15 seconds.
    run("advance 16");
    const std::string singular = CardoraTest::readFile(data.path() / "analytics-singular.jsonl");
    const std::string ironsource =
        CardoraTest::readFile(data.path() / "analytics-ironsource.jsonl");
    run.events();
    run(R"(post AnalyticsManager.TrackScreen {"screenName":"Table"})");
    run("advance 1");
    EXPECT_TRUE(run.events().empty());
    EXPECT_EQ(CardoraTest::readFile(data.path() / "analytics-singular.jsonl"), singular);
    EXPECT_EQ(CardoraTest::readFile(data.path() / "analytics-ironsource.jsonl"), ironsource);
}

} // namespace

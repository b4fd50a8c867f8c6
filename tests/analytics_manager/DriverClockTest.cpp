// The driver's clock command, and a start-up through the real start-up scene whose retention
// days follow the clock it set, with the game time of each log line.

#include "app/script/ClockCommands.h"
#include "app/script/FrameworkCommands.h"
#include "app/script/ScriptDriver.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/WallClock.h"
#include "tests/framework/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Sends text commands to a driver that has the basic, framework and clock commands, over a
// temporary data folder. The data path, the preferences and the wall clock are shared by the whole
// process, so the constructor points the first two at the folder, and the destructor resets the
// clock and replaces the preferences. The start-up test sets the clock before booting, because the
// retention days are counted from it.
struct AppRun {
    CardoraTest::TempFolder data;
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};

    AppRun() {
        Engine::Application::setPersistentDataPath(data.path());
        Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
        // An almost empty scene stands under the name that the settings file gives as sceneToLoad,
        // so the start-up has somewhere to go without the real table.
        harness.runtime().scenes().registerScene(
            "klondike", [](Engine::Scene& scene) { scene.createRoot("Table"); });
        Cardora::App::registerBasicCommands(driver);
        Cardora::App::registerFrameworkCommands(driver);
        Cardora::App::registerClockCommands(driver);
    }
    ~AppRun() {
        Engine::WallClock::reset();
        // The destructor body runs before the members are destroyed, so the store on disk is
        // replaced before its folder goes.
        Engine::installPrefs(Engine::PreferencesStore::openInMemory());
    }

    std::string operator()(const std::string& line) { return driver.execute(line); }
};

TEST(DriverClock, SetsTheClockOrRefusesAMalformedMoment) {
    AppRun run;
    EXPECT_EQ(run("clock 2024-03-01T12:00:00"), R"({"clock":"2024-03-01T12:00:00"})");
    // February 2024 ends on the 29th, and the last entry has a space where the T belongs.
    for (const char* bad :
         {"clock 2024-02-30T12:00:00", "clock tomorrow", "clock", "clock 2024-03-01 12:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(run(bad).find(R"({"error":")"), std::string::npos);
    }
    // The refused commands have left the earlier moment in place.
    EXPECT_EQ(Engine::WallClock::format(Engine::WallClock::now()), "2024-03-01T12:00:00");
}

TEST(DriverClock, TheStartUpSchedulesRetentionFromTheClockAfterTenSecondsOfGameTime) {
    AppRun run;
    CardoraTest::writeFile(run.data.path() / "settings.json",
                           R"({"sceneToLoad": "klondike", "animationTime": 1,
                               "LoadAnalyticsModule": true, "analyticsProviders": [2],
                               "analyticsSettings": {}})");
    run("clock 2024-03-01T12:00:00");
    run("logs");
    run("boot " + (run.data.path() / "settings.json").string());
    run("consent accept");
    run("advance 12");
    Engine::Json::Document answer = Engine::Json::Document::parse(run("logs"));
    ASSERT_TRUE(answer.ok());
    // Stays at -1 if the line never appears, so the check for ten seconds fails in that case too.
    double setAt = -1;
    const Engine::Json::Value& lines = answer.root()["lines"];
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["text"].asString() == "Kobu: Retention Event Set for = 2024-03-04")
            setAt = lines[i]["t"].asDouble();
    EXPECT_GE(setAt, 10.0);
    // 28 days after 1 March is 29 March, just as the three-day event in the log falls on 4 March.
    EXPECT_EQ(run("fprefs get RetentionDay28").find("2024-03-29") != std::string::npos, true)
        << run("fprefs get RetentionDay28");
}

} // namespace

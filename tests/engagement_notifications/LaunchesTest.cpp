// Launches of the whole program on one data folder, through the start-up scene and the driver:
// every launch replaces the reminders with its own, counted from it; what is pending survives
// the process; a reminder whose time passed while the game was closed shows once as a toast at
// the next launch and is then gone.

#include "app/scenes/GameScenes.h"
#include "app/script/ScriptDriver.h"
#include "engagement/NotificationToast.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/Json.h"
#include "platform/PreferencesStore.h"
#include "platform/WallClock.h"
#include "tests/framework/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kSettings = R"({"sceneToLoad": "klondike", "animationTime": 1,
    "notificationsSettings": {}})";
const std::vector<std::string> kDefaults = {
    "We miss you! +24h",
    "We miss you! +72h",
    "We really miss you! +168h",
};
constexpr const char* kShownPrefix = "NotificationToast: showing the reminder ";

// One launch of the program on the player's data folder at a wall-clock moment.
struct Launch {
    Engine::Harness harness;
    Cardora::App::ScriptDriver driver{harness.runtime()};
    std::filesystem::path data;
    Engine::WallClock::LocalTime clock;

    Launch(const std::filesystem::path& folder, const std::string& moment)
        : data(folder), clock(*Engine::WallClock::parse(moment)) {
        Engine::Application::setPersistentDataPath(folder);
        Cardora::App::registerGameScenes(harness.runtime().scenes());
        Cardora::App::registerAllCommands(driver);
        CardoraTest::writeFile(folder / "settings.json", kSettings);
        driver.execute("clock " + moment);
        driver.execute("prefs set FirstPlay int 1");
    }
    ~Launch() { Engine::WallClock::reset(); }

    std::string operator()(const std::string& line) { return driver.execute(line); }

    void boot() {
        driver.execute("boot " + (data / "settings.json").string());
        driver.execute("consent accept"); // refused once consent is stored: nothing to answer
        driver.execute("advance 0.5");
    }

    // "title +Nh" of every scheduled notification the driver reports, in its order, N being
    // the hours from the moment the managers started. That moment is a little after `clock`
    // (the logo shows first), and must be the same for every reminder.
    std::vector<std::string> scheduled() {
        Engine::Json::Document answer =
            Engine::Json::Document::parse(driver.execute("notifications"));
        std::vector<std::string> lines;
        std::optional<std::chrono::seconds> startedAfter;
        for (Engine::Json::Value n : answer.root()["scheduled"].elements()) {
            EXPECT_EQ(n["channel"].asString(), "comeback_channel_id");
            EXPECT_EQ(n["text"].asString(), "Come play with us!");
            EXPECT_TRUE(n["id"].isInt());
            const std::chrono::seconds after =
                *Engine::WallClock::parse(n["at"].asString()) - clock;
            const auto hours = std::chrono::floor<std::chrono::hours>(after);
            if (!startedAfter)
                startedAfter = after - hours;
            EXPECT_EQ(after - hours, *startedAfter) << n["at"].asString();
            lines.push_back(std::string(n["title"].asString()) + " +" +
                            std::to_string(hours.count()) + "h");
        }
        EXPECT_LE(startedAfter.value_or(std::chrono::seconds(0)).count(), 5);
        return lines;
    }

    // The reminders whose toast the log reports since the previous call.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (const Engine::LogLine& line : harness.log().take())
            if (line.text.rfind(kShownPrefix, 0) == 0)
                texts.push_back(line.text.substr(std::string(kShownPrefix).size()));
        return texts;
    }

    Oskel::NotificationToast* toast() {
        for (const auto& root : harness.runtime().scenes().persistentScene().roots())
            if (auto* t = root->getComponent<Oskel::NotificationToast>())
                return root->isDestroyPending() ? nullptr : t;
        return nullptr;
    }
};

TEST(NotificationLaunches, EachLaunchReplacesTheRemindersAndAPassedOneShowsOnceAtTheNextLaunch) {
    CardoraTest::TempFolder data;
    Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
    {
        Launch first(data.path(), "2026-03-01T12:00:00");
        first.boot();
        EXPECT_EQ(first.scheduled(), kDefaults);
    }
    {
        Launch second(data.path(), "2026-03-01T22:00:00");
        // Before the start-up runs, the driver reads what the last process left: the first
        // reminder is now 14 hours away.
        EXPECT_EQ(second.scheduled().front(), "We miss you! +14h");
        second.boot();
        EXPECT_EQ(second.scheduled(), kDefaults) << "counted from the second launch";
        EXPECT_TRUE(second.shown().empty()) << "nothing had come due";
        EXPECT_EQ(second.toast(), nullptr);
    }
    {
        // The first two reminders of the second launch have passed.
        Launch third(data.path(), "2026-03-05T00:00:00");
        third.boot();
        ASSERT_NE(third.toast(), nullptr);
        EXPECT_EQ(third.toast()->title(), "We miss you!");
        EXPECT_EQ(third.toast()->text(), "Come play with us!");
        third("advance 10");
        EXPECT_EQ(third.shown(), (std::vector<std::string>{
                                     "\"We miss you!\": Come play with us!",
                                     "\"We miss you!\": Come play with us!",
                                 }));
        EXPECT_EQ(third.toast(), nullptr) << "the toast goes once it has faded out";
        EXPECT_EQ(third.scheduled(), kDefaults);
    }
    {
        Launch fourth(data.path(), "2026-03-05T01:00:00");
        fourth.boot();
        fourth("advance 5");
        EXPECT_TRUE(fourth.shown().empty()) << "a shown reminder is gone";
    }
}

TEST(NotificationLaunches, ADamagedFileAtStartUpIsKeptAsideAndTheLaunchSchedulesAfresh) {
    CardoraTest::TempFolder data;
    Engine::installPrefs(Engine::PreferencesStore::open(data.path() / "preferences.db"));
    CardoraTest::writeFile(data.path() / "notifications.json", "{\"scheduled\": [trunc");
    Launch launch(data.path(), "2026-03-01T12:00:00");
    EXPECT_TRUE(launch.scheduled().empty()) << "the driver does not trust it either";
    launch.boot();
    EXPECT_EQ(launch.scheduled().size(), 3u);
    EXPECT_TRUE(launch.shown().empty());
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(CardoraTest::readFile(entry.path()), "{\"scheduled\": [trunc");
        }
    EXPECT_EQ(aside, 1u);
}

} // namespace

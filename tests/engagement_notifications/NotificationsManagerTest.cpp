// The come-back reminders of one launch: what the manager schedules from the settings on the
// Android center, counted from the wall clock, in release and development builds.

#include "engagement/NotificationsManager.h"

#include "engagement/AndroidCenter.h"
#include "engagement/GameNotificationsManager.h"
#include "framework/OskelSettings.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "platform/StandInLocalNotifications.h"
#include "platform/WallClock.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Oskel::AndroidCenter;
using Oskel::GameNotificationsManager;
using Oskel::NotificationsManager;

// The base of the expected fire times: a reminder of 24 hours fires at 2026-03-02T12:00:00, one of
// 168 hours at 2026-03-08T12:00:00.
constexpr const char* kLaunch = "2026-03-01T12:00:00";

// The folder is declared before the harness, so it exists before the engine starts and is
// destroyed after it.
struct Launch {
    CardoraTest::ScopedDataFolder data;
    Engine::Harness harness;
    NotificationsManager* manager = nullptr;

    // The build flag and the clock are set before the scene loads, because scheduling happens
    // during the load and its first frame and reads both. Without arguments the launch runs on the
    // default reminder settings in a release build.
    explicit Launch(Oskel::NotificationsSettings reminders = {}, bool development = false) {
        Engine::Application::setDevelopmentBuild(development);
        Engine::WallClock::set(*Engine::WallClock::parse(kLaunch));
        auto settings = std::make_shared<Oskel::OskelSettings>();
        settings->notificationsSettings = std::move(reminders);
        // The settings are assigned once addComponent has returned, still inside the scene
        // builder, so they are in place before the first frame but not for code that runs within
        // addComponent itself.
        harness.loadScene("logo", [&](Engine::Scene& scene) {
            manager = scene.createRoot("Notifications")->addComponent<NotificationsManager>();
            manager->settings = settings;
        });
        // Scheduling must be done by the end of this frame, since the tests read the pending list
        // right after construction.
        harness.frames(1);
    }
    // Clock and build flag are process-wide and would leak into the next test. This body runs
    // before the members are destroyed, so the harness is taken down with both already reset.
    ~Launch() {
        Engine::WallClock::reset();
        Engine::Application::setDevelopmentBuild(false);
    }

    // Needs a live GameNotificationsManager, so call it after the launch. The reference cast
    // throws if the platform center is of another type, which fails the test instead of handing
    // back null.
    AndroidCenter& center() {
        return dynamic_cast<AndroidCenter&>(*GameNotificationsManager::instance()->platformCenter);
    }
    // "title|text|fire time" of every pending notification, earliest first.
    std::vector<std::string> pending() {
        std::vector<std::string> lines;
        // Sorting by fire time makes the comparison independent of the order in which the
        // reminders were scheduled.
        for (const Engine::LocalNotification& n : center().service()->pendingByFireTime())
            lines.push_back(n.title + "|" + n.text + "|" + Engine::WallClock::format(n.fireTime));
        return lines;
    }
};

TEST(NotificationsManager, TheDefaultsAreThreeRemindersADayThreeDaysAndAWeekAfterTheLaunch) {
    Launch launch;
    EXPECT_EQ(NotificationsManager::instance(), launch.manager);
    // The fixture adds just a NotificationsManager, so this second manager and its own object came
    // up during the launch.
    GameNotificationsManager* game = GameNotificationsManager::instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameObject().name(), "GameNotificationsManager");

    EXPECT_EQ(launch.pending(), (std::vector<std::string>{
                                    "We miss you!|Come play with us!|2026-03-02T12:00:00",
                                    "We miss you!|Come play with us!|2026-03-04T12:00:00",
                                    "We really miss you!|Come play with us!|2026-03-08T12:00:00",
                                }));
    for (const Engine::LocalNotification& n : launch.center().service()->pending())
        EXPECT_EQ(n.channel, "comeback_channel_id");
    const Engine::LocalNotificationChannel* channel =
        launch.center().service()->channel("comeback_channel_id");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Come Back Notifications Channel");
    EXPECT_EQ(channel->description, "Come Back to Game notifications");
    EXPECT_EQ(channel->importance, 3);
    // The map is keyed by reminder ID, so three entries mean three distinct IDs.
    EXPECT_EQ(launch.center().ScheduledIDs.size(), 3u);
    EXPECT_FALSE(launch.harness.log().containsFragment("[OSKEL.DEBUG]"));
}

TEST(NotificationsManager, AnEmptyTitleShowsTheProductName) {
    Oskel::NotificationsSettings reminders;
    // The values are ID, title, text and delay in hours: 2 hours after noon gives 14:00. This list
    // replaces the three defaults, so a single notification is expected.
    reminders.ReminderNotifications = {{"soon", "", "Your deal is waiting", 2}};
    Launch launch(reminders);
    EXPECT_EQ(launch.pending(),
              (std::vector<std::string>{Engine::Application::productName() +
                                        "|Your deal is waiting|2026-03-01T14:00:00"}));
}

// Each hour of delay shrinks to 5 seconds: 24 hours become 120 s (12:02), 72 hours 360 s (12:06)
// and 168 hours 840 s (12:14).
TEST(NotificationsManager, ADevelopmentBuildFiresAfterFiveSecondsAnHourAndSaysSo) {
    Launch launch({}, true);
    EXPECT_EQ(launch.pending(), (std::vector<std::string>{
                                    "We miss you!|Come play with us!|2026-03-01T12:02:00",
                                    "We miss you!|Come play with us!|2026-03-01T12:06:00",
                                    "We really miss you!|Come play with us!|2026-03-01T12:14:00",
                                }));
    // The expected text has to match what the manager logs, spelling and accent included.
    EXPECT_TRUE(launch.harness.log().contains(
        Engine::LogLevel::Info,
        "[OSKEL.DEBUG] Notificatión 7days planificada para 2026-03-01T12:14:00"));
}

TEST(NotificationsManager, SchedulingAnIdAgainInOneRunLeavesOnlyTheLaterNotification) {
    Launch launch;
    AndroidCenter& center = launch.center();
    // Copied as a number before rescheduling, because the entry under "3days" is then replaced by
    // the new notification's number.
    const int before = center.ScheduledIDs.at("3days");
    // The delay here is in seconds, unlike the hours of the settings: 60 gives 12:01. The default
    // of 2026-03-04 must be missing afterwards, while the other two IDs stay untouched.
    GameNotificationsManager::instance()->ScheduleNotification("3days", 60, "Again", "Later one");
    EXPECT_NE(center.ScheduledIDs.at("3days"), before);
    EXPECT_EQ(launch.pending(), (std::vector<std::string>{
                                    "Again|Later one|2026-03-01T12:01:00",
                                    "We miss you!|Come play with us!|2026-03-02T12:00:00",
                                    "We really miss you!|Come play with us!|2026-03-08T12:00:00",
                                }));
}

TEST(NotificationsManager, ASecondManagerDestroysItsOwnObjectAndSchedulesNothing) {
    Launch launch;
    Engine::GameObject* second =
        launch.harness.runtime().scenes().persistentScene().createRoot("Second");
    second->addComponent<NotificationsManager>();
    // The frames let the second manager start and its object go before the roots are searched.
    launch.harness.frames(2);
    EXPECT_EQ(NotificationsManager::instance(), launch.manager);
    EXPECT_EQ(launch.pending().size(), 3u);
    // The object is looked up by name among the persistent roots, where it was created; one match
    // is enough to set the flag.
    bool secondLeft = false;
    for (const auto& root : launch.harness.runtime().scenes().persistentScene().roots())
        secondLeft = secondLeft || root->name() == "Second";
    EXPECT_FALSE(secondLeft);
}

} // namespace

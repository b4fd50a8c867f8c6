// Day-N retention events across starts, with the local date read through the wall clock.

#include "ManagerFixture.h"
#include "platform/WallClock.h"

#include <optional>

namespace AnalyticsTest {
namespace {

using Oskel::AnalyticsManager;

class RetentionTest : public ManagerTest {
protected:
    void TearDown() override {
        Engine::WallClock::reset();
        ManagerTest::TearDown();
    }

    // One start of the game at that wall-clock moment, run past the retention check; answers
    // what reached the controller.
    std::vector<std::string> startAt(const std::string& moment) {
        std::optional<Engine::WallClock::LocalTime> at = Engine::WallClock::parse(moment);
        EXPECT_TRUE(at) << moment;
        Engine::Harness run;
        Engine::WallClock::set(*at);
        RecordingController recorder("a", calls);
        run.loadScene("managers", [this, &recorder](Engine::Scene& scene) {
            auto* started = scene.createRoot("Analytics")->addComponent<AnalyticsManager>();
            started->settings = settings;
            started->RegisterAnalyticsController(&recorder);
        });
        run.seconds(AnalyticsManager::RetentionCheckDelaySeconds - 0.5);
        EXPECT_TRUE(calls.empty()) << "before the wait";
        EXPECT_FALSE(run.log().containsFragment("Kobu: Retention Event First Start"));
        run.seconds(1);
        lastLog = run.log().take();
        return take();
    }

    static std::optional<std::string> stored(int day) {
        return Norvell::PlayerPrefs::GetString("RetentionDay" + std::to_string(day));
    }

    bool logged(const std::string& text) const {
        for (const Engine::LogLine& line : lastLog)
            if (line.text == text)
                return true;
        return false;
    }

    std::vector<Engine::LogLine> lastLog;
};

TEST_F(RetentionTest, TheFirstStartSchedulesTheDaysFromTheDateAfterTheWait) {
    // The ten seconds of the wait carry the clock into the next day.
    EXPECT_TRUE(startAt("2024-02-28T23:59:55").empty());
    EXPECT_EQ(stored(3), "2024-03-03");
    EXPECT_EQ(stored(7), "2024-03-07");
    EXPECT_EQ(stored(28), "2024-03-28");
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt("FirstStartRetention", 0), 1);
    EXPECT_TRUE(logged("Kobu: Retention Event First Start = 0"));
    EXPECT_TRUE(logged("Kobu: Retention Event Set for = 2024-03-03"));
    EXPECT_TRUE(logged("Kobu: Retention Event Set for = 2024-03-28"));
}

TEST_F(RetentionTest, EachStartSendsAtMostTheFirstDueDay) {
    const char* event3 = "a:TrackEvent(Retention_Day_3_)";
    const char* event7 = "a:TrackEvent(Retention_Day_7_)";
    const char* event28 = "a:TrackEvent(Retention_Day_28_)";
    struct Start {
        const char* at;
        std::vector<std::string> sent;
    };
    const Start starts[] = {
        {"2024-03-01T09:00:00", {}},        {"2024-03-03T09:00:00", {}}, // day 3 is due on the 4th
        {"2024-03-10T09:00:00", {event3}}, // days 3 and 7 have both passed
        {"2024-03-10T09:00:00", {event7}},  {"2024-03-10T09:00:00", {}},
        {"2024-02-01T09:00:00", {}}, // a clock set back leaves day 28 waiting
        {"2024-03-29T00:00:00", {event28}}, {"2024-04-30T09:00:00", {}}, // nothing fires twice
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.at);
        EXPECT_EQ(startAt(s.at), s.sent);
    }
    EXPECT_TRUE(logged("Kobu: Retention Event First Start = 1"));
    EXPECT_FALSE(stored(3) || stored(7) || stored(28));
}

TEST_F(RetentionTest, ADueDayIsSentToEveryControllerAndLogged) {
    Norvell::PlayerPrefs::SetInt("FirstStartRetention", 1);
    Norvell::PlayerPrefs::SetString("RetentionDay7", "2024-03-08");
    EXPECT_EQ(startAt("2024-03-08T00:00:01"),
              std::vector<std::string>{"a:TrackEvent(Retention_Day_7_)"});
    EXPECT_TRUE(logged("Kobu: Retention Event Day 7"));
    EXPECT_FALSE(stored(7));
    EXPECT_EQ(AnalyticsManager::RetentionPlatformSuffix(), "_");
}

} // namespace
} // namespace AnalyticsTest

// When the rate prompt asks: launches, play time across launches, both triggers together, the
// rated mark, and development builds.

#include "tests/engagement_rate/RateFixture.h"

namespace RateTest {
namespace {

using Norvell::PlayerPrefs;
using Oskel::RateManager;

TEST_F(RateManagerTest, DefaultSettingsAskFromTheTenthLaunchOnUntilThePlayerRates) {
    // The helper counts launches that requested a review, so 0 covers all nine at once and leaves
    // the stored count at 9.
    EXPECT_EQ(launches(9), 0) << "launches 1 to 9 show nothing";
    {
        Launch tenth(settings);
        // Read before settle(), so the count must be raised and logged within the launch's first
        // frame.
        EXPECT_TRUE(
            tenth.h.log().contains(Engine::LogLevel::Info, "Oskel.RateManager App Launch : 10"));
        tenth.settle();
        EXPECT_EQ(tenth.reviewRequests(), 1);
        EXPECT_TRUE(tenth.sheetShown());
        EXPECT_EQ(PlayerPrefs::GetInt(RateManager::NumAppLaunchKey, 0), 10);
        tenth.quit();
    }
    // The eleventh launch asks as well: the launch count is compared with a fixed threshold that
    // does not move after a prompt.
    EXPECT_EQ(launches(1), 1) << "and every later launch";
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::RatedKey, 0), 0)
        << "the review flow never sets the rated mark";

    // Written by hand, because showing the review sheet leaves the mark at 0.
    PlayerPrefs::SetInt(RateManager::RatedKey, 1);
    EXPECT_EQ(launches(1), 0) << "a rated player is not asked again";
    // The flag is process-wide; the fixture's TearDown switches it back.
    Engine::Application::setDevelopmentBuild(true);
    EXPECT_EQ(launches(1), 1) << "development builds ignore the rated mark";
}

TEST_F(RateManagerTest, TheTriggersCombineAndTheThresholdMovesWheneverTheTimeTriggerFires) {
    struct Case {
        const char* what;
        bool useFirstTrigger, useNumLaunches;
        float savedGameTime;
        // Launches counted before this one: 9 makes the case's launch the tenth, which meets the
        // default threshold.
        int earlierLaunches;
        bool asks;
        // Threshold in seconds after the launch: 5400 is the default 90 minutes, and a firing time
        // trigger adds 20 minutes, giving 6600. It moves even when the launch count holds the
        // prompt back, as in "both, only time holds", but stays when the time trigger is switched
        // off.
        double showTimeAfter;
    };
    const Case cases[] = {
        {"both, neither holds", true, true, 0, 0, false, 5400},
        {"both, only time holds", true, true, 6000, 0, false, 6600},
        {"both, only launches hold", true, true, 0, 9, false, 5400},
        {"both hold", true, true, 6000, 9, true, 6600},
        {"time only, due", true, false, 5400, 0, true, 6600},
        {"time only, not due", true, false, 5000, 9, false, 5400},
        {"launches only", false, true, 6000, 9, true, 5400},
        {"neither enabled", false, false, 6000, 9, false, 5400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a threshold of 6600 or a launch count stored by one case would carry over
        // into the next.
        PlayerPrefs::DeleteAll();
        rate().useFirstTrigger = c.useFirstTrigger;
        rate().useNumLaunches = c.useNumLaunches;
        // Both values go into the file before the launch, since the manager decides from them as
        // it starts.
        PlayerPrefs::SetFloat(RateManager::GameTimeKey, c.savedGameTime);
        PlayerPrefs::SetInt(RateManager::NumAppLaunchKey, c.earlierLaunches);
        Launch launch(settings);
        launch.settle();
        EXPECT_EQ(launch.reviewRequests(), c.asks ? 1 : 0);
        EXPECT_DOUBLE_EQ(launch.manager->_showTime, c.showTimeAfter);
    }
}

TEST_F(RateManagerTest, TheTimeTriggerAddsUpPlayOfEarlierRunsAndThenWaitsAnInterval) {
    rate().useFirstTrigger = true;
    rate().useNumLaunches = false;
    {
        Launch first(settings);
        EXPECT_DOUBLE_EQ(fileSeconds(RateManager::ShowTimeKey), 5400) << "stored at once";
        first.play(3000);
        first.quit();
    }
    // Each launch also plays its first frame, and the helper's second for the flow request.
    EXPECT_NEAR(fileSeconds(RateManager::GameTimeKey), 3000, 0.1);
    // The check comes at the start, with about 3000 s saved, so nothing is asked. The quit then
    // saves 3000 + 1 + 2390 = 5391 s.
    EXPECT_EQ(launches(1, 2390), 0);
    EXPECT_NEAR(fileSeconds(RateManager::GameTimeKey), 5391, 0.1);
    // Still 9 s short at the check; this launch adds 1 + 10 s and leaves 5402 for the next one.
    EXPECT_EQ(launches(1, 10), 0) << "5391 s of play when this launch checks";
    {
        Launch due(settings);
        due.settle();
        EXPECT_EQ(due.reviewRequests(), 1) << "5402 s of play";
        due.quit();
    }
    EXPECT_DOUBLE_EQ(fileSeconds(RateManager::ShowTimeKey), 6600) << "20 minutes later";
    // About 5403 s of play is now below the moved threshold of 6600.
    EXPECT_EQ(launches(1), 0);
}

TEST_F(RateManagerTest, DevelopmentBuildsUseFiveMinuteThresholds) {
    Engine::Application::setDevelopmentBuild(true);
    rate().useFirstTrigger = true;
    rate().useNumLaunches = false;
    // The threshold is 300 s here. The launch checks with 0 s saved, and its 300 s of play plus
    // the helper's second are stored at the quit.
    EXPECT_EQ(launches(1, 300), 0);
    EXPECT_NEAR(fileSeconds(RateManager::GameTimeKey), 301, 0.1);
    EXPECT_EQ(launches(1), 1);
    // The interval is five minutes too: 300 + 300.
    EXPECT_DOUBLE_EQ(fileSeconds(RateManager::ShowTimeKey), 600);
}

TEST_F(RateManagerTest, PlayTimeCountsOnlyWhenTheRunEndsWithAQuit) {
    rate().useFirstTrigger = true;
    {
        Launch crashed(settings);
        crashed.play(100);
        // This launch is destroyed without a quit, so its 100 s are lost.
        crashed.h.runtime().notifyPause(true);
    }
    // A result of 0, not the helper's -1 for a missing key, means the key was stored but without
    // the play time.
    EXPECT_EQ(fileSeconds(RateManager::GameTimeKey), 0) << "a pause only flushes";
    launches(1, 100);
    launches(1, 50);
    // 100 + 1 from the first launch and 50 + 1 from the second make 152.
    EXPECT_NEAR(fileSeconds(RateManager::GameTimeKey), 152, 0.1) << "1 s of each is start-up";
}

TEST_F(RateManagerTest, ASecondManagerGoesAndASwitchedOffOneDoesNothing) {
    {
        Launch launch(settings);
        launch.h.runtime().scenes().activeScene()->createRoot("Other")->addComponent<RateManager>();
        launch.h.frames(1);
        EXPECT_EQ(RateManager::instance(), launch.manager);
        EXPECT_EQ(launch.h.runtime().findObjectsOfType<RateManager>().size(), 1u);
        EXPECT_EQ(launch.h.runtime().findObject("Other"), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt(RateManager::NumAppLaunchKey, 0), 1) << "counted once";
    }
    // The launch has ended, so the instance must be cleared along with its engine and not be left
    // pointing at a destroyed manager.
    EXPECT_EQ(RateManager::instance(), nullptr);
    EXPECT_FALSE(RateManager::TryToShowRate(nullptr)) << "no rate manager";

    // Clears the count of 1 left by the launch above, so that the 0 expected below shows that a
    // switched-off manager counts nothing.
    PlayerPrefs::DeleteAll();
    settings->LoadRateManager = false;
    Launch off(settings);
    EXPECT_FALSE(off.manager->gameObject().activeSelf());
    EXPECT_FALSE(RateManager::TryToShowRate(nullptr));
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::NumAppLaunchKey, 0), 0);
}

} // namespace
} // namespace RateTest

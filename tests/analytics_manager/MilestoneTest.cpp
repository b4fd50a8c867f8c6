// The interstitial and rewarded-video milestone counters: deferred to the next frame, counted
// once per frame, stored in the framework preferences file, shortened in development builds.

#include "ManagerFixture.h"
#include "framework/MessageManager.h"

namespace AnalyticsTest {
namespace {

using Oskel::AnalyticsManager;

// The message and key constants are string views, so the preference keys are built once as
// strings. They live at namespace scope because the case table further down keeps references to
// them.
const std::string InterstitialsKey(AnalyticsManager::InterstitialsCountKey);
const std::string RewardedKey(AnalyticsManager::RewardedCountKey);

class MilestoneTest : public ManagerTest {
protected:
    // Posts carry an id and no payload. The manager must already have been started, or nothing is
    // listening.
    void post(std::string_view id) { Oskel::MessageManager::main().PostNotification(id); }
};

// The count is seeded at 98 before start-up, so the first post gives 99, which is silent, and the
// second gives 100, which is a milestone.
TEST_F(MilestoneTest, TheHundredthInterstitialSendsItsMilestoneOnTheNextFrame) {
    Norvell::PlayerPrefs::SetInt(InterstitialsKey, 98);
    start();
    post(AnalyticsManager::TrackInterstitialMessageID);
    // A post just raises a flag. The stored count moves when the next frame handles it.
    EXPECT_TRUE(manager->mustTrackInterstitial());
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(InterstitialsKey, 0), 98) << "deferred";
    h.frames(1);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(InterstitialsKey, 0), 99);
    EXPECT_TRUE(take().empty());

    post(AnalyticsManager::TrackInterstitialMessageID);
    h.frames(1);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(InterstitialsKey, 0), 100);
    EXPECT_EQ(take(), std::vector<std::string>{"a:TrackInterstitial(100)"});
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "Kobu: Interstitial Event 100"));

    // Counting goes on between and past the milestones.
    Norvell::PlayerPrefs::SetInt(InterstitialsKey, 300);
    // The stored value was overwritten while the manager was running, and the result is 301, so
    // counting continues from the preferences and not from a number remembered at start-up.
    post(AnalyticsManager::TrackInterstitialMessageID);
    h.frames(1);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(InterstitialsKey, 0), 301);
    EXPECT_TRUE(take().empty());
}

// Interstitials go from 0 to 1 and rewarded videos from 24 to 25, so of the two kinds just the
// second reaches a milestone.
TEST_F(MilestoneTest, PostsOfOneFrameCountOnceForEachKind) {
    Norvell::PlayerPrefs::SetInt(RewardedKey, 24);
    start();
    post(AnalyticsManager::TrackInterstitialMessageID);
    post(AnalyticsManager::TrackInterstitialMessageID);
    // The static call shares the pending flag with the posted message, so three requests in one
    // frame still count as one.
    AnalyticsManager::TrackInterstitial();
    post(AnalyticsManager::TrackRewardedVideoMessageID);
    post(AnalyticsManager::TrackRewardedVideoMessageID);
    // Two frames more than needed, to show that the flag is cleared once handled and the count
    // does not move again.
    h.frames(3);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(InterstitialsKey, 0), 1);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(RewardedKey, 0), 25);
    EXPECT_EQ(take(), std::vector<std::string>{"a:TrackRewardedVideo(25)"});
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "Kobu: Rewarded Event 25"));
}

TEST_F(MilestoneTest, AnEmptyMilestoneListChangesNothing) {
    // The lists are emptied before start-up, so the manager never sees a milestone.
    analytics().numberOfRewardedToTrack.clear();
    analytics().numberOfInterstitialsToTrack.clear();
    start();
    post(AnalyticsManager::TrackRewardedVideoMessageID);
    AnalyticsManager::TrackInterstitial();
    // With no milestone to reach, the request is dropped at once instead of being left pending,
    // and no count is written, not even a zero.
    EXPECT_FALSE(manager->mustTrackRewarded());
    EXPECT_FALSE(manager->mustTrackInterstitial());
    h.frames(2);
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(RewardedKey));
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(InterstitialsKey));
}

// A development build divides each milestone by ten in whole numbers but sends the full one: the
// 10th interstitial reports 100, and the 2nd rewarded video reports 25, since 25 / 10 gives 2. The
// full numbers then no longer match, so a development count of 100 or 25 sends nothing.
TEST_F(MilestoneTest, ThresholdsOfReleaseAndDevelopmentBuilds) {
    struct Case {
        bool development;
        std::string_view id;
        const std::string& key;
        int countBefore;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {false, AnalyticsManager::TrackInterstitialMessageID, InterstitialsKey, 9, {}},
        {true,
         AnalyticsManager::TrackInterstitialMessageID,
         InterstitialsKey,
         9,
         {"a:TrackInterstitial(100)"}},
        {true,
         AnalyticsManager::TrackInterstitialMessageID,
         InterstitialsKey,
         29,
         {"a:TrackInterstitial(300)"}},
        {true, AnalyticsManager::TrackInterstitialMessageID, InterstitialsKey, 99, {}},
        {false,
         AnalyticsManager::TrackRewardedVideoMessageID,
         RewardedKey,
         49,
         {"a:TrackRewardedVideo(50)"}},
        {true,
         AnalyticsManager::TrackRewardedVideoMessageID,
         RewardedKey,
         1,
         {"a:TrackRewardedVideo(25)"}},
        {true,
         AnalyticsManager::TrackRewardedVideoMessageID,
         RewardedKey,
         4,
         {"a:TrackRewardedVideo(50)"}},
        {true, AnalyticsManager::TrackRewardedVideoMessageID, RewardedKey, 24, {}},
    };
    // One manager serves all the cases. Each case therefore sets its own count and build kind, and
    // take() empties the journal between them.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.development ? " development " : " release ") +
                     std::to_string(c.countBefore + 1));
        // Switched while the manager is running, before the frame that counts, so the thresholds
        // must follow the current build kind.
        Engine::Application::setDevelopmentBuild(c.development);
        Norvell::PlayerPrefs::SetInt(c.key, c.countBefore);
        post(c.id);
        h.frames(1);
        EXPECT_EQ(take(), c.sent);
        // The stored count is the real one in both kinds of build and grows by one whether or not
        // an event went out.
        EXPECT_EQ(Norvell::PlayerPrefs::GetInt(c.key, 0), c.countBefore + 1);
    }
}

TEST_F(MilestoneTest, OnlyTheFirstMatchingMilestoneIsSent) {
    // 150 and 155 share the development threshold 15.
    Engine::Application::setDevelopmentBuild(true);
    analytics().numberOfInterstitialsToTrack = {150, 155};
    Norvell::PlayerPrefs::SetInt(InterstitialsKey, 14);
    // With two controllers, the search must stop at the first matching milestone yet still tell
    // both of them, in the order they were registered.
    start(2);
    AnalyticsManager::TrackInterstitial();
    h.frames(1);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a:TrackInterstitial(150)", "b:TrackInterstitial(150)"}));
}

} // namespace
} // namespace AnalyticsTest

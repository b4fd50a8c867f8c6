// The relays between adapters and callers: the bus posts around full-screen ads, the callbacks
// through the dispatcher, and what callers get when nothing is ready or no manager is live.

#include "ads/AdRequests.h"
#include "platform/Log.h"
#include "tests/ads_manager/ManagerFixture.h"

#include <thread>

namespace AdsTest {
namespace {

using Oskel::AdResult;
using Oskel::AdvertisementManager;

// Collects what a rewarded callback reports, leaving the amount out. The callback points back at
// this object, which must therefore outlive the ad and not be copied or moved in between.
struct Rewards {
    std::vector<AdResult> results;
    std::vector<std::string> types;
    Oskel::RewardedAdCallback callback() {
        return [this](AdResult r, const std::string& type, double) {
            results.push_back(r);
            types.push_back(type);
        };
    }
};

// The pause is posted when the ad is requested, before any result arrives. Shown is passed on to
// the caller without touching the music, while Closed produces both the tracking post and the
// resume.
TEST_F(ManagerTest, AnInterstitialPausesOnceTracksItsCloseAndResumesOnItsEnd) {
    FakeAdapter adapter;
    start({&adapter});
    BusRecorder bus({PauseID, UnpauseID, TrackInterstitialID, TrackRewardedID});
    std::vector<AdResult> results;
    // An ASSERT, because without a served request the adapter holds no callback for the lines
    // below to call.
    ASSERT_TRUE(AdvertisementManager::ShowInterstitial(
        4, [&](AdResult r) { results.push_back(r); }, Oskel::InterstitialKind::WinZone));
    EXPECT_EQ(adapter.lastKind, Oskel::InterstitialKind::WinZone);
    EXPECT_EQ(bus.count(PauseID), 1);

    adapter.interstitialResult(AdResult::Shown);
    EXPECT_EQ(bus.count(UnpauseID), 0);
    // Reported on the main thread, a result reaches the caller directly; no queue has to be
    // processed before the comparison.
    adapter.interstitialResult(AdResult::Closed);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Shown, AdResult::Closed}));
    EXPECT_EQ(bus.count(PauseID), 1);
    EXPECT_EQ(bus.count(TrackInterstitialID), 1);
    EXPECT_EQ(bus.count(UnpauseID), 1);
    EXPECT_EQ(bus.count(TrackRewardedID), 0);
}

TEST_F(ManagerTest, EveryEndingResultResumesTheMusicButOnlyClosedIsTracked) {
    FakeAdapter adapter;
    start({&adapter});
    BusRecorder bus({UnpauseID, TrackInterstitialID});
    // The caller passes no callback, yet the adapter still receives one from the manager, since
    // the bus posts depend on it.
    ASSERT_TRUE(AdvertisementManager::ShowInterstitial(4, nullptr, Oskel::InterstitialKind::Any));
    // Skipped, Failed and NotReady end an ad and account for the three resumes. Shown and Rewarded
    // do not end it and add nothing.
    for (AdResult r : {AdResult::Skipped, AdResult::Failed, AdResult::NotReady, AdResult::Shown,
                       AdResult::Rewarded})
        adapter.interstitialResult(r);
    EXPECT_EQ(bus.count(UnpauseID), 3);
    EXPECT_EQ(bus.count(TrackInterstitialID), 0);
}

TEST_F(ManagerTest, ARewardedVideoTracksItsRewardAndResumesWhenItCloses) {
    FakeAdapter adapter;
    start({&adapter});
    BusRecorder bus({PauseID, UnpauseID, TrackRewardedID});
    Rewards rewards;
    ASSERT_TRUE(AdvertisementManager::ShowRewardedVideo(rewards.callback()));
    adapter.rewardedResult(AdResult::Rewarded, "extra_undo", 2);
    // The reward arrives while the video is still open, so the music must stay paused until
    // Closed.
    EXPECT_EQ(bus.count(UnpauseID), 0);
    adapter.rewardedResult(AdResult::Closed, "extra_undo", 2);
    EXPECT_EQ(rewards.results, (std::vector<AdResult>{AdResult::Rewarded, AdResult::Closed}));
    EXPECT_EQ(rewards.types.front(), "extra_undo");
    EXPECT_EQ(bus.count(PauseID), 1);
    // Two results, one tracking post: the reward is not counted again when the video closes.
    EXPECT_EQ(bus.count(TrackRewardedID), 1);
    EXPECT_EQ(bus.count(UnpauseID), 1);
}

TEST_F(ManagerTest, ACallbackReportedOffTheMainThreadRunsOnTheMainThread) {
    FakeAdapter adapter;
    start({&adapter});
    std::vector<AdResult> results;
    ASSERT_TRUE(AdvertisementManager::ShowInterstitial(
        4, [&](AdResult r) { results.push_back(r); }, Oskel::InterstitialKind::Any));
    // join() makes sure the report has been made before the check, so an empty result list means
    // that the call was queued and not that the thread was slow.
    std::thread([&] { adapter.interstitialResult(AdResult::Closed); }).join();
    EXPECT_TRUE(results.empty());
    // The queue runs its entries on the thread that processes it, here the main thread. The
    // dispatcher was attached in SetUp.
    Oskel::Dispatcher::ProcessQueue();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Closed});
}

TEST_F(ManagerTest, AnUnservedRewardedVideoFailsOrInADevelopmentBuildRewards) {
    struct Case {
        bool development;
        std::vector<AdResult> results;
    };
    settings->advertisementProviders = {}; // the empty list: no adapter will ever register
    start();
    // One manager serves both cases, as the development flag is read at each request. Normally the
    // caller gets Failed; in a development build it gets Rewarded and then Closed, so that the
    // reward flow can be tried without an ad.
    for (const Case& c : std::vector<Case>{{false, {AdResult::Failed}},
                                           {true, {AdResult::Rewarded, AdResult::Closed}}}) {
        Engine::Application::setDevelopmentBuild(c.development);
        // Created inside the loop so that each case counts from zero.
        BusRecorder bus({PauseID, UnpauseID, TrackRewardedID});
        Engine::ScopedLogCapture log;
        Rewards rewards;
        EXPECT_FALSE(AdvertisementManager::ShowRewardedVideo(rewards.callback()));
        EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "OSKEL: Rewarded Video not shown "));
        EXPECT_EQ(rewards.results, c.results);
        EXPECT_EQ(rewards.types.back(), "virtual_currency");
        // No ad covers the screen, so the music is not paused. The simulated reward is still
        // tracked.
        EXPECT_EQ(bus.count(PauseID), 0);
        EXPECT_EQ(bus.count(TrackRewardedID), c.development ? 1 : 0);
    }
}

TEST_F(ManagerTest, ASwitchedOffRewardedVideoCallsNothing) {
    settings->enableRewardedVideo = false;
    FakeAdapter adapter;
    start({&adapter});
    // The switch wins over the development build: there is no simulated reward. Unlike an unserved
    // video, a switched-off one does not report Failed either, so callers must go by the return
    // value.
    Engine::Application::setDevelopmentBuild(true);
    Rewards rewards;
    EXPECT_FALSE(AdvertisementManager::ShowRewardedVideo(rewards.callback()));
    EXPECT_TRUE(rewards.results.empty());
    EXPECT_EQ(adapter.rewardeds, 0);
}

TEST_F(ManagerTest, TheGamesRequestsReachTheLiveManager) {
    FakeAdapter adapter;
    start({&adapter});
    ASSERT_EQ(Oskel::AdRequests::LiveManager() != nullptr, true);
    EXPECT_TRUE(Oskel::AdRequests::ShowInterstitial(6, nullptr, Oskel::InterstitialKind::Any));
    EXPECT_TRUE(Oskel::AdRequests::IsRewardedVideoReady());
    EXPECT_TRUE(Oskel::AdRequests::ShowRewardedVideo(nullptr));
    EXPECT_TRUE(Oskel::AdRequests::ShowBanner());
    Oskel::AdRequests::HideBanner();
    // One interstitial, one video, one banner and one hide make 4; the readiness query adds
    // nothing to the counters.
    EXPECT_EQ(adapter.interstitials + adapter.rewardeds + adapter.banners + adapter.hides, 4);
    // A bottom banner needs room and a top one needs none there. The position is read at each
    // call, so the change below takes effect without a restart.
    EXPECT_FLOAT_EQ(Oskel::AdRequests::BottomBannerRoom(), 150.0f);
    settings->bannerPosition = Oskel::BannerPosition::top;
    EXPECT_FLOAT_EQ(Oskel::AdRequests::BottomBannerRoom(), 0.0f);
}

// Uses no fixture, so no scene and no manager exist. The ASSERT guards against a manager left
// alive by an earlier test, which would make the answers below meaningless.
TEST(NoManager, EveryRequestAnswersNothingShownAndOnlyBannersWarn) {
    ASSERT_EQ(AdvertisementManager::Instance(), nullptr);
    Engine::ScopedLogCapture log;
    int calls = 0;
    auto count = [&](AdResult) { ++calls; };
    auto countRewarded = [&](AdResult, const std::string&, double) { ++calls; };
    // CanShow grants every request, so the refusal of the zone interstitial can come only from
    // there being no manager.
    struct Deny : Oskel::IAdPermission {
        bool CanShow(const std::string&) override { return true; }
    } permission;

    EXPECT_FALSE(AdvertisementManager::WillShowInterstitial(0));
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(4, count, Oskel::InterstitialKind::Any));
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(permission, count, "zone"));
    EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
    EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
    EXPECT_FALSE(AdvertisementManager::ShowRewardedVideo(countRewarded));
    EXPECT_FALSE(AdvertisementManager::IsBannerReady());
    AdvertisementManager::ShowConsentWindow(0);
    AdvertisementManager::ShowAdvertisementTest(0);
    EXPECT_EQ(calls, 0);
    // The silent requests are checked first, and take() empties the log so that the next one holds
    // just the banner lines.
    EXPECT_TRUE(log.take().empty());

    EXPECT_FALSE(AdvertisementManager::ShowBanner());
    AdvertisementManager::HideBanner();
    std::vector<Engine::LogLine> lines = log.take();
    // One warning from ShowBanner and one from HideBanner.
    ASSERT_EQ(lines.size(), 2u);
    for (const Engine::LogLine& line : lines) {
        EXPECT_EQ(line.level, Engine::LogLevel::Warning);
        EXPECT_EQ(line.text, "Oskel.AdvertisementManager has not been initialized.");
    }
    // The banner height has an answer even without a manager.
    EXPECT_FLOAT_EQ(AdvertisementManager::GetBannerHeightInPixels(), 80.0f);
}

} // namespace
} // namespace AdsTest

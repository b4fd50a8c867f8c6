#include "AdapterScene.h"
#include "ads/adapters/AdViewTracking.h"
#include "platform/FileRead.h"
#include "platform/Json.h"
#include "platform/StandInAttribution.h"

#include <gtest/gtest.h>
#include <sstream>

using CardoraTest::AdapterScene;
using CardoraTest::adSettings;
using CardoraTest::quickConfig;
using Oskel::AdResult;
using Oskel::AdvertisementProviders;
using Oskel::InterstitialKind;

namespace {

constexpr auto Ironsource = AdvertisementProviders::Ironsource;

// The three flags switch the ad formats on in the settings; units is the exact list, in order,
// that the adapter must hand to the network.
struct UnitsCase {
    bool interstitial, rewarded, banner;
    std::vector<std::string> units;
};

TEST(IronsourceManager, PassesTheEnabledAdUnitsInOrderAndSubscribesEvenWithNone) {
    const std::vector<UnitsCase> cases = {
        {true, true, true, {"interstitial", "rewardedvideo", "banner"}},
        {false, false, true, {"banner"}},
        {false, false, false, {}},
    };
    for (const UnitsCase& c : cases) {
        AdapterScene s(adSettings({Ironsource}, c.interstitial, c.rewarded, c.banner));
        s.harness.frames(1);
        std::vector<std::string> logged;
        // Keeps only the unit name, so "IronsourceAdUnits.banner" becomes "banner" and the log can
        // be compared with the same list as the network.
        for (const std::string& line : s.infoLinesStartingWith("IronsourceAdUnits."))
            logged.push_back(line.substr(std::string("IronsourceAdUnits.").size()));
        EXPECT_EQ(logged, c.units);
        EXPECT_EQ(s.network->adUnits(), c.units);
        // With no units the network is never given the app key, yet the completion listener below
        // is still registered, exactly once.
        EXPECT_EQ(s.network->appKey(), c.units.empty() ? "" : "app-key");
        EXPECT_EQ(s.network->initializationCompleted().listenerCount(), 1u);
        // Well past the 1 s that initialization takes, so a false flag in the case without units
        // means it was not started, not that it is still running.
        s.seconds(1.5);
        EXPECT_EQ(s.ironsource->isInitialized, !c.units.empty());
    }
}

// Where the rules don't apply, consent is granted without asking about the terms, even though
// accepted is false in that case. Where they apply, the terms are asked about once and the answer
// becomes the consent.
TEST(IronsourceManager, ConsentAsksAboutTheTermsOnlyWhereTheRulesApply) {
    struct Case {
        bool applies, accepted, consent;
        int termsAsked;
    };
    for (const Case& c :
         {Case{false, false, true, 0}, Case{true, false, false, 1}, Case{true, true, true, 1}}) {
        // Declared before the scene because the rules capture it by reference; the scene is
        // destroyed first, so the adapter can't call into a dead counter.
        int asked = 0;
        Oskel::IronsourceManager::ConsentRules rules{[&] { return c.applies; },
                                                     [&] {
                                                         ++asked;
                                                         return c.accepted;
                                                     }};
        AdapterScene s(adSettings({Ironsource}), quickConfig(), rules);
        s.harness.frames(1);
        EXPECT_EQ(s.network->consent(), c.consent);
        EXPECT_EQ(asked, c.termsAsked);
        EXPECT_TRUE(s.network->tracksNetworkState());
        EXPECT_FALSE(s.network->userId().empty());
    }
}

TEST(IronsourceManager, InitializationLoadsAnInterstitialAndLogsCompletion) {
    AdapterScene s(adSettings({Ironsource}));
    // At 1.2 s initialization is over and its interstitial load has been requested but not
    // finished. The second 1.2 s carries the clock past the end of that load.
    s.seconds(1.2);
    EXPECT_TRUE(s.ironsource->isInitialized);
    // The text must match the adapter's log message letter for letter, spelling included.
    EXPECT_TRUE(
        s.harness.log().contains(Engine::LogLevel::Info, "IronsrouceManager :: Initialize"));
    // Completion goes through the same message format as errors, with both codes 0 and at Info
    // level; real failures use Error level.
    EXPECT_TRUE(s.harness.log().contains(Engine::LogLevel::Info,
                                         "IronSourceError : Code >> 0 // ErrorCode >> 0"));
    EXPECT_TRUE(s.harness.log().contains(
        Engine::LogLevel::Info,
        "IronSourceError : Description >> Ironsource SDK Initialization Completed!"));
    EXPECT_EQ(s.network->interstitialLoadRequests(), 1);
    s.seconds(1.2);
    EXPECT_TRUE(s.ironsource->isInterstitialReady());
}

TEST(IronsourceManager, KindsMapToPlacementsAndAClosedInterstitialPreloadsTheNext) {
    struct Case {
        InterstitialKind kind;
        std::string placement;
    };
    for (const Case& c :
         {Case{InterstitialKind::WinZone, "Winner"}, Case{InterstitialKind::Any, "EndLevel"},
          Case{InterstitialKind::PauseZone, "Pause"}}) {
        AdapterScene s(adSettings({Ironsource}));
        std::vector<std::string> tracked;
        // The tracker holds a reference to tracked, so it has to be cleared before the loop body
        // ends and that vector is gone.
        Oskel::AdViewTracking::SetTracker([&](const std::string& network, const std::string& type,
                                              const std::string& placement,
                                              const std::optional<std::string>&) {
            tracked.push_back(network + "/" + type + "/" + placement);
        });
        // Leaves time for initialization and the first load, about 2 s together; the assertion
        // below stops the case if no interstitial is ready to show.
        s.seconds(2.5);
        ASSERT_TRUE(s.ironsource->isInterstitialReady());

        std::vector<AdResult> results;
        s.ironsource->ShowInterstitialByKind(c.kind, [&](AdResult r) { results.push_back(r); });
        EXPECT_EQ(s.network->openAd(), Engine::StandInFullScreenAd::Interstitial);
        EXPECT_EQ(s.network->openPlacement(), c.placement);
        s.harness.frames(1);
        EXPECT_EQ(results, std::vector<AdResult>{AdResult::Shown});
        EXPECT_FALSE(s.network->isCloseUsable()); // the countdown runs
        EXPECT_FALSE(s.clickClose());

        // The close control becomes usable after the 2 s countdown, so the same click that was
        // refused above now succeeds.
        s.seconds(2.1);
        ASSERT_TRUE(s.clickClose());
        s.harness.frames(1);
        EXPECT_EQ(s.network->openAd(), Engine::StandInFullScreenAd::None);
        EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Shown, AdResult::Closed}));
        // One load came from initialization and the second from closing the ad.
        EXPECT_EQ(s.network->interstitialLoadRequests(), 2);
        // One view is recorded for the whole show; neither closing the ad nor preloading the next
        // adds another.
        EXPECT_EQ(tracked, std::vector<std::string>{"ironSource/Interstitial/" + c.placement});
        Oskel::AdViewTracking::SetTracker({});
    }
}

// A fill rate of 0 makes every load fail. The request finds nothing ready, so it starts load
// number two and leaves the callback uncalled: no Failed result arrives, unlike for a rewarded
// video.
TEST(IronsourceManager, AnInterstitialRequestWithNothingReadyLoadsAndReportsNothing) {
    AdapterScene s(adSettings({Ironsource}), quickConfig(0.0));
    s.seconds(2.5); // the first load failed with 509
    int calls = 0;
    s.ironsource->ShowInterstitialByZone("Pause", [&](AdResult) { ++calls; });
    s.harness.frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.network->openAd(), Engine::StandInFullScreenAd::None);
    EXPECT_EQ(s.network->interstitialLoadRequests(), 2);
}

// Code 509 is not retried, so its count stays at 1; 510 and 1037 load again after a minute and
// reach 2. In the last case the second load is the one requested by hand, and the retry adds no
// third because an interstitial is ready by then.
TEST(IronsourceManager, LoadFailuresReloadAfterAMinuteOnlyForRetryableCodes) {
    struct Case {
        int code;
        bool readyMeanwhile;
        int loadsAfterAMinute;
    };
    for (const Case& c :
         {Case{509, false, 1}, Case{510, false, 2}, Case{1037, false, 2}, Case{510, true, 2}}) {
        AdapterScene s(adSettings({Ironsource}), quickConfig(0.0, {c.code}));
        s.seconds(2.1); // initialized at 1 s, the load failed at 2 s
        std::ostringstream line;
        line << "IronSourceError : Code >> " << c.code << " // ErrorCode >> " << c.code;
        EXPECT_TRUE(s.harness.log().contains(Engine::LogLevel::Error, line.str())) << c.code;
        EXPECT_EQ(s.network->interstitialLoadRequests(), 1);
        if (c.readyMeanwhile) {
            // From here on loads succeed, so the manual request below can fill the slot before the
            // retry is due.
            Engine::StandInAdConfig filling = quickConfig(1.0);
            s.network->setConfig(filling);
            s.ironsource->ShowInterstitialByZone("EndLevel", {}); // nothing ready: a load
            s.seconds(1.1);
            ASSERT_TRUE(s.network->isInterstitialReady());
        }
        // The failure came a second after initialization, about 2 s into the run.
        s.untilRealtime(61.9);
        EXPECT_EQ(s.network->interstitialLoadRequests(), c.readyMeanwhile ? 2 : 1) << c.code;
        // The load failed at about 2 s, so a retry after 60 s falls at about 62 s. The check at
        // 61.9 s proves it does not come early, and the one at 62.3 s that it has come.
        s.untilRealtime(62.3);
        EXPECT_EQ(s.network->interstitialLoadRequests(), c.loadsAfterAMinute) << c.code;
    }
}

TEST(IronsourceManager, ABannerIsLoadedOnceAndRedisplayed) {
    // Only banners are enabled, so the tracker sees no other ad type and its expectations can be
    // fixed.
    AdapterScene s(adSettings({Ironsource}, false, false, true));
    std::vector<std::optional<std::string>> sizes;
    Oskel::AdViewTracking::SetTracker([&](const std::string&, const std::string& type,
                                          const std::string& placement,
                                          const std::optional<std::string>& size) {
        EXPECT_EQ(type, "Banner");
        EXPECT_EQ(placement, "TOP");
        sizes.push_back(size);
    });
    s.seconds(1.1);
    s.ironsource->ShowBanner(Oskel::BannerPosition::top);
    EXPECT_EQ(s.ironsource->bannerPlacement(), "TOP");
    s.seconds(1.1);
    EXPECT_TRUE(s.network->isBannerShown());
    EXPECT_EQ(s.network->bannerPosition(), Engine::StandInBannerPosition::Top);
    // Checked before the banner is hidden and shown again: one load gives one tracked view, with
    // its size.
    EXPECT_EQ(sizes, std::vector<std::optional<std::string>>{"SMART"});

    s.ironsource->HideBanner();
    EXPECT_FALSE(s.network->isBannerShown());
    // Hiding keeps the loaded banner. That is what lets the next ShowBanner display it at once,
    // with no time passing and the load count still at 1.
    EXPECT_TRUE(s.ironsource->bannerLoaded());
    s.ironsource->ShowBanner(Oskel::BannerPosition::top);
    EXPECT_TRUE(s.network->isBannerShown());
    EXPECT_EQ(s.network->bannerLoadRequests(), 1);
    Oskel::AdViewTracking::SetTracker({});
}

// A failed load leaves bannerLoaded() false, so the second ShowBanner requests a load again
// instead of redisplaying, and the count goes from 1 to 2.
TEST(IronsourceManager, ABannerThatFailedToLoadIsLoadedAgainOnTheNextRequest) {
    AdapterScene s(adSettings({Ironsource}, false, false, true), quickConfig(0.0));
    s.seconds(1.1);
    s.ironsource->ShowBanner(Oskel::BannerPosition::bottom);
    s.seconds(1.1);
    EXPECT_FALSE(s.ironsource->bannerLoaded());
    EXPECT_FALSE(s.network->isBannerShown());
    s.ironsource->ShowBanner(Oskel::BannerPosition::bottom);
    EXPECT_EQ(s.network->bannerLoadRequests(), 2);
    EXPECT_EQ(s.ironsource->bannerPlacement(), "BOTTOM");
}

// Holds one callback's arguments. The defaulted comparison checks all three members, so whole
// sequences can be compared with EXPECT_EQ.
struct RewardedReport {
    AdResult result;
    std::string type;
    double amount;
    bool operator==(const RewardedReport&) const = default;
};

TEST(IronsourceManager, ARewardedVideoReportsShownRewardedClosedOnlyWhenWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        AdapterScene s(adSettings({Ironsource}));
        s.seconds(2.1); // initialized, the video loaded
        ASSERT_TRUE(s.ironsource->IsRewardedVideoReady());
        std::vector<RewardedReport> reports;
        s.ironsource->ShowRewardedVideo([&](AdResult r, const std::string& type, double amount) {
            reports.push_back({r, type, amount});
        });
        EXPECT_EQ(s.network->openAd(), Engine::StandInFullScreenAd::Rewarded);
        s.harness.frames(1);
        ASSERT_TRUE(s.network->isCloseUsable()); // a video can be left at once
        if (watched) {
            // The video lasts 3 s, so 3.1 s takes it past its end; the other case closes it after
            // a single frame.
            s.seconds(3.1);
            EXPECT_TRUE(s.network->hasVideoPlayedToEnd());
        }
        ASSERT_TRUE(s.clickClose());
        s.harness.frames(1);
        // Shown and Closed carry the type "virtual_currency", while Rewarded carries
        // "DefaultRewardedVideo". Watching to the end gives three reports with Rewarded in the
        // middle; leaving early gives two.
        std::vector<RewardedReport> expected{{AdResult::Shown, "virtual_currency", 1.0}};
        if (watched)
            expected.push_back({AdResult::Rewarded, "DefaultRewardedVideo", 1.0});
        expected.push_back({AdResult::Closed, "virtual_currency", 1.0});
        EXPECT_EQ(reports, expected);
        EXPECT_EQ(s.harness.log().contains(Engine::LogLevel::Info,
                                           "[Oskel] User completed video and should be rewarded."),
                  watched);
    }
}

// No video fills, so the callback receives Failed alone, with no Shown before it and no Closed
// after it.
TEST(IronsourceManager, ARewardedVideoThatCannotShowReportsFailed) {
    AdapterScene s(adSettings({Ironsource}), quickConfig(0.0));
    s.seconds(2.1);
    std::vector<AdResult> results;
    s.ironsource->ShowRewardedVideo(
        [&](AdResult r, const std::string&, double) { results.push_back(r); });
    s.harness.frames(1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_TRUE(s.harness.log().contains(Engine::LogLevel::Error,
                                         "IronSourceError : Description >> No ads to show"));
}

// Rewarded videos are off, so no query can be answered with yes. Each of the three polls adds an
// interstitial load although no time passes between them, so a load already under way does not
// hold back the next.
TEST(IronsourceManager, EveryUnansweredRewardedQueryAsksForAnInterstitial) {
    AdapterScene s(adSettings({Ironsource}, true, false, false));
    s.seconds(1.1);
    // The load made at initialization is already counted, so the comparison covers only the polls.
    int before = s.network->interstitialLoadRequests();
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_FALSE(s.ironsource->IsRewardedVideoReady());
    EXPECT_EQ(s.network->interstitialLoadRequests(), before + 3);
}

TEST(IronsourceManager, ImpressionsWithRevenueBecomeOneAttributionLineEach) {
    Engine::StandInAdConfig config = quickConfig();
    config.interstitialRevenue = 0.5;
    config.bannerRevenue.reset(); // a banner impression without revenue is not reported
    AdapterScene s(adSettings({Ironsource}), config);
    s.seconds(2.1);
    s.ironsource->ShowBanner(Oskel::BannerPosition::bottom);
    s.seconds(1.1);
    ASSERT_TRUE(s.network->isBannerShown());
    s.ironsource->ShowInterstitialByKind(InterstitialKind::WinZone, {});
    s.harness.frames(1);

    auto text = Engine::readRegularFile(s.data.path() / Engine::StandInAttribution::FileName);
    ASSERT_TRUE(text);
    // Each report ends in a newline, so the number of newlines is the number of reports. One means
    // the interstitial was written and the banner without revenue was not.
    ASSERT_EQ(std::count(text->begin(), text->end(), '\n'), 1);
    // Drops the final newline so that the single line is parsed as one JSON document.
    auto line = Engine::Json::Document::parse(text->substr(0, text->size() - 1));
    ASSERT_TRUE(line.ok());
    Engine::Json::Value v = line.root();
    EXPECT_EQ(v["network"].asString(), "IronSource");
    EXPECT_EQ(v["currency"].asString(), "USD");
    EXPECT_DOUBLE_EQ(v["revenue"].asDouble(), 0.5);
    EXPECT_EQ(v["placementName"].asString(), "Winner");
    // Attribution uses the lower-case name, whereas the view tracker is given "Interstitial".
    EXPECT_EQ(v["adType"].asString(), "interstitial");
    EXPECT_FALSE(v["impressionId"].asString().empty());
}

// The scene attaches the adapter, but the settings list another provider. The adapter shares its
// object with the manager, so switching itself off makes that whole object inactive, and no ad
// units reach the network.
TEST(IronsourceManager, AnUnlistedAdapterSwitchesOffItsObjectAndRegistersNothing) {
    AdapterScene s(adSettings({AdvertisementProviders::EngineAds}));
    s.harness.frames(2);
    EXPECT_FALSE(s.ironsource->gameObject().activeSelf());
    EXPECT_TRUE(s.network->adUnits().empty());
}

TEST(IronsourceManager, PauseReachesTheNetworkOnlyOnceInitialized) {
    AdapterScene s(adSettings({Ironsource}));
    s.harness.frames(1);
    // One frame in, initialization is still running, so this pause is not passed on. After 1.1 s
    // the same notification gets through, and so does the resume that follows.
    s.harness.runtime().notifyPause(true);
    EXPECT_FALSE(s.network->applicationPaused());
    s.seconds(1.1);
    s.harness.runtime().notifyPause(true);
    EXPECT_TRUE(s.network->applicationPaused());
    s.harness.runtime().notifyPause(false);
    EXPECT_FALSE(s.network->applicationPaused());
}

} // namespace

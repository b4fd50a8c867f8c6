/*
 * Checks the placeholder ad adapters from two sides. On a bare game object they are asked directly
 * for readiness, stored callbacks and log lines. In a full scene with a manager, the provider list
 * in the settings decides whether they register or switch themselves off. Readiness can depend on
 * a process-wide development flag, so the tests that set it do so through a guard that puts the
 * old value back.
 */
#include "AdapterScene.h"
#include "ads/adapters/AdapterFactory.h"
#include "ads/adapters/AdmobBiddingManager.h"
#include "ads/adapters/AppLovinManager.h"
#include "ads/adapters/ChartboostManager.h"
#include "ads/adapters/EngineAdsManager.h"
#include "ads/adapters/LabCaveManager.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

using Oskel::AdResult;
using Oskel::AdvertisementProviders;
using Oskel::IAdManager;
using Oskel::InterstitialKind;

namespace {

// Holds the flag for one scope. The destructor also runs when a failed ASSERT returns early, so no
// later test inherits the setting.
class DevelopmentBuild {
public:
    explicit DevelopmentBuild(bool on) : _was(Engine::Application::isDevelopmentBuild()) {
        Engine::Application::setDevelopmentBuild(on);
    }
    ~DevelopmentBuild() { Engine::Application::setDevelopmentBuild(_was); }

private:
    bool _was;
};

// The field order matters, because the table below fills it by position: {false, true, false}
// means that only the rewarded video is ready.
struct Answers {
    bool interstitial, rewarded, banner;
};

Answers answersOf(IAdManager& adapter) {
    return {adapter.isInterstitialReady(), adapter.IsRewardedVideoReady(), adapter.IsBannerReady()};
}

TEST(PlaceholderAdapters, AnswerReadinessAsTheirTableSays) {
    struct Case {
        AdvertisementProviders provider;
        Answers release, development;
    };
    // Release answers come first, development answers second. Chartboost, for instance, has a
    // rewarded video only in development, while EngineAds offers its banner in both.
    const std::vector<Case> cases = {
        {AdvertisementProviders::LabCave, {false, false, false}, {false, false, false}},
        {AdvertisementProviders::AdMobBidding, {false, false, false}, {false, false, false}},
        {AdvertisementProviders::AppLovin, {false, false, false}, {true, true, true}},
        {AdvertisementProviders::Chartboost, {false, false, false}, {false, true, false}},
        {AdvertisementProviders::EngineAds, {false, false, true}, {false, false, true}},
    };
    Engine::GameObject object("Advertisement");
    for (const Case& c : cases) {
        // The cases share one object, so the second request for a provider finds the first adapter
        // and returns the same pointer instead of adding another component.
        IAdManager* adapter = Oskel::AddAdapter(object, c.provider);
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(Oskel::AddAdapter(object, c.provider), adapter) << "reused";
        // Both passes ask the same adapter instance, so its answers must follow the flag at the
        // time of the call. An answer cached at creation would fail the AppLovin row.
        for (bool development : {false, true}) {
            DevelopmentBuild build(development);
            Answers expected = development ? c.development : c.release;
            Answers got = answersOf(*adapter);
            EXPECT_EQ(got.interstitial, expected.interstitial) << static_cast<int>(c.provider);
            EXPECT_EQ(got.rewarded, expected.rewarded) << static_cast<int>(c.provider);
            EXPECT_EQ(got.banner, expected.banner) << static_cast<int>(c.provider);
        }
        EXPECT_EQ(adapter->Order(), -1); // no manager above it
    }
    // A provider without an adapter and a number outside the table both give null, so the result
    // needs a check before use.
    EXPECT_EQ(Oskel::AddAdapter(object, AdvertisementProviders::AdMob), nullptr);
    EXPECT_EQ(Oskel::AddAdapter(object, static_cast<AdvertisementProviders>(42)), nullptr);
}

TEST(PlaceholderAdapters, AppLovinInADevelopmentBuildTakesEveryRequestAndNeverReports) {
    DevelopmentBuild build(true);
    Engine::GameObject object("Advertisement");
    auto* appLovin = object.addComponent<Oskel::AppLovinManager>();
    int calls = 0;
    appLovin->ShowInterstitialByKind(InterstitialKind::WinZone, [&](AdResult) { ++calls; });
    EXPECT_EQ(appLovin->zone(), "WinZone");
    EXPECT_TRUE(appLovin->interstitialCallback);
    appLovin->ShowRewardedVideo([&](AdResult, const std::string&, double) { ++calls; });
    EXPECT_TRUE(appLovin->rewardedAdCallback);
    appLovin->ShowBanner(Oskel::BannerPosition::bottom);
    // Three requests were taken and two callbacks stored, yet neither ran: a caller that waits for
    // a result from this adapter gets none.
    EXPECT_EQ(calls, 0);
}

TEST(PlaceholderAdapters, UnlistedPlaceholdersDisableOnlyThemselves) {
    CardoraTest::AdapterScene s(CardoraTest::adSettings({AdvertisementProviders::Ironsource}));
    // Only Ironsource is listed, so this adapter finds no place for itself. It must disable the
    // component alone, because the manager lives on the same game object.
    auto* labCave = s.manager->gameObject().addComponent<Oskel::LabCaveManager>();
    s.harness.frames(2);
    EXPECT_FALSE(labCave->enabled());
    EXPECT_TRUE(s.manager->gameObject().activeSelf());
    ASSERT_EQ(s.manager->adManagers().size(), 1u);
    EXPECT_EQ(s.manager->adManagers()[0], s.ironsource);
}

TEST(PlaceholderAdapters, ListedPlaceholdersRegisterInProviderOrderAndReadTheirKeys) {
    auto settings = CardoraTest::adSettings(
        {AdvertisementProviders::EngineAds, AdvertisementProviders::AdMobBidding});
    settings->EngineAds_GameIdAndroid = "game-android";
    settings->AdMobBidding_RewardedKeyIOS = "rewarded-ios";
    CardoraTest::AdapterScene s(settings, CardoraTest::quickConfig(), {}, false);
    s.harness.frames(3);
    auto* engineAds = s.manager->gameObject().getComponent<Oskel::EngineAdsManager>();
    auto* bidding = s.manager->gameObject().getComponent<Oskel::AdmobBiddingManager>();
    ASSERT_NE(engineAds, nullptr);
    ASSERT_NE(bidding, nullptr);
    // The order is the position in the settings list, so EngineAds gets 0 and AdMobBidding gets 1,
    // and the manager keeps its adapters in that sequence.
    EXPECT_EQ(engineAds->Order(), 0);
    EXPECT_EQ(bidding->Order(), 1);
    EXPECT_EQ(engineAds->GoogleGameID(), "game-android");
    EXPECT_EQ(bidding->RewardedKeyiOS(), "rewarded-ios");
    EXPECT_EQ(s.manager->adManagers(), (std::vector<IAdManager*>{engineAds, bidding}));

    // A banner search that reaches the engine vendor's placeholder ends there, showing nothing.
    EXPECT_TRUE(Oskel::AdvertisementManager::ShowBanner());
    // A true result above means that an adapter took the request, not that a banner is visible.
    EXPECT_FALSE(s.network->isBannerShown());
}

TEST(PlaceholderAdapters, BiddingHandlersLogTheirSender) {
    Engine::ScopedLogCapture log;
    Engine::GameObject object("Advertisement");
    auto* bidding = object.addComponent<Oskel::AdmobBiddingManager>();
    bidding->HandleOnInterstitialAdLoaded({"name: interstitial"});
    // This handler logs the event's name rather than its own, and also sets the flag checked at
    // the end.
    bidding->HandleOnBannerAdLoaded();
    EXPECT_TRUE(
        log.contains(Engine::LogLevel::Info, "HandleOnInterstitialAdLoaded event received"));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "Sender Info:name: interstitial\r\n"));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "BannerAdLoadedEvent event received"));
    EXPECT_TRUE(bidding->bannerLoaded);
}

} // namespace

// Which adapter serves: the registration order, the rotation of the start position by the
// mediation type (per kind of ad), the fallback, and the readiness queries.

#include "platform/Log.h"
#include "platform/Random.h"
#include "tests/ads_manager/ManagerFixture.h"

#include <algorithm>

namespace AdsTest {
namespace {

using Oskel::AdvertisementManager;
using Mediation = AdvertisementManager::MediationType;

// The orders in the sequence they register, and the orders expected in the list afterwards.
struct RegistrationCase {
    std::vector<int> registering;
    std::vector<int> listed;
};

class Registration : public ManagerTest, public ::testing::WithParamInterface<RegistrationCase> {};

// The position is the smaller of the order and the current length, so the result is not a sort.
// Registering 3, 1, 2, 0 gives [3], then [3, 1], then [3, 1, 2], and 0 goes in front for [0, 3, 1,
// 2]. The 3 went in at position 0 because the list was empty.
TEST_P(Registration, InsertsAtTheSmallerOfOrderAndLength) {
    AdvertisementManager& m = start();
    // Held through unique_ptr so that the adapters keep their addresses when the vector grows; the
    // manager has been given those addresses.
    std::vector<std::unique_ptr<FakeAdapter>> adapters;
    for (int order : GetParam().registering) {
        adapters.push_back(std::make_unique<FakeAdapter>(order));
        m.RegisterAdManager(adapters.back().get());
    }
    std::vector<int> listed;
    for (Oskel::IAdManager* adapter : m.adManagers())
        listed.push_back(adapter->Order());
    EXPECT_EQ(listed, GetParam().listed);
    // Orders of zero and above go into the list and leave the fallback unset.
    EXPECT_EQ(m.fallbackManager(), nullptr);
}

// GoogleTest needs suffixes that are unique and made of letters, digits and underscores. Orders 2,
// 0, 1 give "Registering_2_0_1"; a negative order would bring in a minus sign and not be accepted.
std::string registeringName(const ::testing::TestParamInfo<RegistrationCase>& info) {
    std::string name = "Registering";
    for (int order : info.param.registering)
        name += "_" + std::to_string(order);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Orders, Registration,
                         ::testing::Values(RegistrationCase{{2, 0, 1}, {0, 1, 2}},
                                           RegistrationCase{{3, 1, 2, 0}, {0, 3, 1, 2}},
                                           RegistrationCase{{1}, {1}},
                                           RegistrationCase{{0, 0}, {0, 0}}),
                         registeringName);

TEST_F(ManagerTest, ANegativeOrderMakesTheFallbackWhichServesLast) {
    // Both negative adapters aim at the single fallback place. The later one replaces the earlier,
    // and neither enters the list.
    FakeAdapter listed(0), first(-1), second(-1);
    // The listed adapter has to be unready, or it would serve and the fallback would not be
    // reached.
    listed.interstitialReady = false;
    AdvertisementManager& m = start({&listed, &first, &second});
    EXPECT_EQ(m.adManagers().size(), 1u);
    EXPECT_EQ(m.fallbackManager(), &second);

    Engine::ScopedLogCapture log;
    EXPECT_TRUE(AdvertisementManager::ShowInterstitial(4, nullptr, Oskel::InterstitialKind::Video));
    EXPECT_EQ(second.interstitials, 1);
    EXPECT_EQ(first.interstitials, 0);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "OSKEL: Interstitial from fallback provider"));
    // Readiness takes the fallback into account too: the one listed adapter is still not ready
    // here.
    EXPECT_TRUE(AdvertisementManager::IsInterstitialReady());
}

// Serves `requests` of each kind, interleaved, and answers the positions that served each.
std::vector<std::vector<int>> servingPositions(std::vector<FakeAdapter>& adapters, int requests) {
    // Index 0 holds the interstitials, 1 the rewarded videos and 2 the banners.
    std::vector<std::vector<int>> served(3);
    // Takes a pointer to a counter member, so the same snapshot code works for all three kinds.
    auto total = [&](int FakeAdapter::*field) {
        std::vector<int> counts;
        for (FakeAdapter& a : adapters)
            counts.push_back(a.*field);
        return counts;
    };
    // Finds the server by comparing two snapshots: {1, 1, 0} before and {1, 2, 0} after gives
    // position 1. The answer is -1 when no count changed, which is also what a request served by
    // an adapter outside the vector would give.
    auto whoGrew = [](const std::vector<int>& before, const std::vector<int>& after) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (after[i] != before[i])
                return static_cast<int>(i);
        return -1;
    };
    for (int r = 0; r < requests; ++r) {
        auto before = total(&FakeAdapter::interstitials);
        AdvertisementManager::ShowInterstitial(4, nullptr, Oskel::InterstitialKind::Any);
        served[0].push_back(whoGrew(before, total(&FakeAdapter::interstitials)));
        before = total(&FakeAdapter::rewardeds);
        AdvertisementManager::ShowRewardedVideo(nullptr);
        served[1].push_back(whoGrew(before, total(&FakeAdapter::rewardeds)));
        // With 5 requests the banner is asked at r = 0, 2 and 4, three times in all. If the kinds
        // shared one start position, the interleaved requests would push the banners out of the
        // sequence 0, 1, 2.
        if (r % 2 == 0) { // banners asked half as often: their rotation is their own
            before = total(&FakeAdapter::banners);
            AdvertisementManager::ShowBanner();
            served[2].push_back(whoGrew(before, total(&FakeAdapter::banners)));
        }
    }
    return served;
}

TEST_F(ManagerTest, EachKindRotatesByTheMediationType) {
    // The vector is complete before anything registers, because growing it later would move the
    // adapters and leave the manager with stale pointers.
    std::vector<FakeAdapter> adapters{FakeAdapter(0), FakeAdapter(1), FakeAdapter(2)};
    AdvertisementManager& m = start();
    for (FakeAdapter& a : adapters)
        m.RegisterAdManager(&a);

    // The first ready adapter serves every time. These requests leave the start at 0, which the
    // sequential part below relies on.
    m.mediationType = Mediation::FirstServed;
    auto served = servingPositions(adapters, 3);
    EXPECT_EQ(served[0], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(served[2], (std::vector<int>{0, 0}));

    m.mediationType = Mediation::Sequential;
    served = servingPositions(adapters, 5);
    // The start goes up by one per request and wraps at the list length of 3, so the fourth
    // request is back at position 0.
    EXPECT_EQ(served[0], (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(served[1], (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(served[2], (std::vector<int>{0, 1, 2}));

    // The start moves from the old start, not from the adapter that served: from 0, with the
    // first adapter not ready, the second serves and the next start is 1.
    served = servingPositions(adapters, 1);
    // Five sequential requests left the interstitial start at 5 mod 3 = 2. This one is served from
    // 2 and wraps the start to 0.
    EXPECT_EQ(served[0], (std::vector<int>{2}));
    adapters[0].interstitialReady = false;
    served = servingPositions(adapters, 2);
    // The first request starts at 0, finds it unready and is served by 1; the second starts at 1
    // and is served there. Had the start moved on from the adapter that served, the second answer
    // would be 2.
    EXPECT_EQ(served[0], (std::vector<int>{1, 1}));
    adapters[0].interstitialReady = true;

    m.mediationType = Mediation::Random;
    // A fixed seed makes the draws the same on each run, so the spread check below cannot fail by
    // chance.
    Engine::Random::seed(11);
    served = servingPositions(adapters, 12);
    for (int position : served[1]) {
        EXPECT_GE(position, 0);
        EXPECT_LT(position, 3);
    }
    // Twelve equal positions would mean that the start does not vary at all.
    EXPECT_NE(std::count(served[1].begin(), served[1].end(), served[1].front()), 12);
}

TEST_F(ManagerTest, ASearchAsksEachAdapterOnceFromTheStartRound) {
    FakeAdapter a(0), b(1), c(2);
    AdvertisementManager& m = start({&a, &b, &c});
    m.mediationType = Mediation::Sequential;
    // This first banner is served by a, which accounts for one of the two counted at the end.
    AdvertisementManager::ShowBanner(); // start moves to 1
    // With nothing ready, the search has to stop after one round and report failure instead of
    // going round for ever.
    a.bannerReady = c.bannerReady = false;
    b.bannerReady = false;
    Engine::ScopedLogCapture log;
    EXPECT_FALSE(AdvertisementManager::ShowBanner());
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "OSKEL: Banner not shown "));
    a.bannerReady = true;
    EXPECT_TRUE(AdvertisementManager::ShowBanner()); // from 2, round to 0
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "OSKEL: Banner from provider 0"));
    EXPECT_EQ(a.banners, 2);
    // The call names no position, so the one from the settings' defaults arrives, and that is the
    // bottom.
    EXPECT_EQ(a.lastPosition, Oskel::BannerPosition::bottom);
}

TEST_F(ManagerTest, ReadinessFollowsTheSwitchesAndTheDevelopmentBuild) {
    // The first adapter has nothing ready and the second just a banner, so the banner answer
    // depends on looking past the first position.
    FakeAdapter a(0), b(1);
    a.interstitialReady = a.rewardedReady = a.bannerReady = false;
    b.interstitialReady = b.rewardedReady = false;
    start({&a, &b});
    EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
    EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
    EXPECT_TRUE(AdvertisementManager::IsBannerReady());
    // In a development build a rewarded video counts as ready even though neither adapter has one.
    Engine::Application::setDevelopmentBuild(true);
    EXPECT_TRUE(AdvertisementManager::IsRewardedVideoReady());
    // The switches outrank both sources of a yes: the development build for the video and the
    // ready adapter for the banner.
    settings->enableRewardedVideo = false;
    settings->enableBanner = false;
    EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
    EXPECT_FALSE(AdvertisementManager::IsBannerReady());
}

TEST_F(ManagerTest, BannersHideOnEveryListedAdapterAndWarnWhenSwitchedOff) {
    FakeAdapter a(0), b(1), fallback(-1);
    start({&a, &b, &fallback});
    BusRecorder bus({BannerID});
    EXPECT_TRUE(AdvertisementManager::ShowBanner());
    EXPECT_EQ(bus.count(BannerID), 1);
    AdvertisementManager::HideBanner();
    // Hiding goes to both listed adapters, not just the one that served the banner. The fallback
    // is left out.
    EXPECT_EQ(a.hides + b.hides, 2);
    EXPECT_EQ(fallback.hides, 0);

    settings->enableBanner = false;
    Engine::ScopedLogCapture log;
    // With banners off, hiding returns silently before it reaches an adapter, so the count of a
    // stays at 1. Showing is the call that warns, and it does not post the banner ID, so the bus
    // count stays at 1 as well.
    AdvertisementManager::HideBanner();
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(a.hides, 1);
    EXPECT_FALSE(AdvertisementManager::ShowBanner());
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning, "Banner are not enabled in Advertisement"));
    EXPECT_EQ(bus.count(BannerID), 1);
}

TEST_F(ManagerTest, TestHooksReachOnlyAnExistingPosition) {
    start();
    AdvertisementManager::ShowConsentWindow(0); // nothing registered: nothing happens
    FakeAdapter a(0), b(1);
    manager->RegisterAdManager(&a);
    manager->RegisterAdManager(&b);
    // The argument is a position in the list. With two adapters, 0 and 1 exist; 2 is one past the
    // end and -1 is below the start, and both are ignored.
    AdvertisementManager::ShowConsentWindow(1);
    AdvertisementManager::ShowAdvertisementTest(0);
    AdvertisementManager::ShowAdvertisementTest(2);
    AdvertisementManager::ShowConsentWindow(-1);
    EXPECT_EQ(a.consents, 0);
    EXPECT_EQ(a.tests, 1);
    EXPECT_EQ(b.consents, 1);
    EXPECT_EQ(b.tests, 0);
}

} // namespace
} // namespace AdsTest

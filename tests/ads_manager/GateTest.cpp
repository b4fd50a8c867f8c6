// The interstitial gate: the prime selector for positive levels, the stored counter against
// fromLevel for requests without a level, and the requests that go through it.

#include "framework/MessageData.h"
#include "platform/Log.h"
#include "tests/ads_manager/ManagerFixture.h"

namespace AdsTest {
namespace {

using Oskel::AdvertisementManager;

// The gate refuses primes, so counting 1, 2 and 3 as prime, and zero and negatives with them,
// makes level 4 the first that can pass.
TEST(PrimeTest, NumbersBelowFourCountAsPrime) {
    struct Case {
        int number;
        bool prime;
    };
    // The squares 9, 25, 49 and 121 have no divisor between 1 and their root, so a search that
    // stops just short of the root would wrongly call them prime.
    for (Case c : std::vector<Case>{{-7, true},
                                    {0, true},
                                    {1, true},
                                    {2, true},
                                    {3, true},
                                    {4, false},
                                    {5, true},
                                    {9, false},
                                    {25, false},
                                    {49, false},
                                    {97, true},
                                    {121, false}})
        EXPECT_EQ(AdvertisementManager::IsPrimeNumber(c.number), c.prime) << c.number;
}

TEST_F(ManagerTest, PrimeSelectorGatesPositiveLevelsWithoutFromLevel) {
    settings->fromLevel = 100; // not consulted for positive levels
    start();
    std::vector<int> passed;
    for (int level = 1; level <= 16; ++level)
        if (AdvertisementManager::WillShowInterstitial(level))
            passed.push_back(level);
    // Of the levels 1 to 16, the missing ones are 1, 2, 3, 5, 7, 11 and 13, exactly those that
    // count as prime.
    EXPECT_EQ(passed, (std::vector<int>{4, 6, 8, 9, 10, 12, 14, 15, 16}));
    // A positive level is judged by itself, so the stored counter must not even be created.
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(AdvertisementManager::LevelsKey));
}

TEST_F(ManagerTest, WithoutThePrimeSelectorALevelPassesFromFromLevelOn) {
    settings->fromLevel = 5;
    // With the selector off, fromLevel takes over and is inclusive: 4 is refused and 5 passes,
    // although 5 is prime.
    start().usePrimesSelector = false;
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(AdvertisementManager::WillShowInterstitial(level), level >= 5) << level;
}

TEST_F(ManagerTest, RequestsWithoutALevelCountThemselvesAgainstFromLevel) {
    // Each request raises the stored counter before it is compared with 3. The first two reach 1
    // and 2 and are refused, the third reaches 3 and passes, so refused requests count as well.
    settings->fromLevel = 3;
    start();
    // 0 and negative levels both count, and never use the prime test.
    EXPECT_FALSE(AdvertisementManager::WillShowInterstitial(0));
    EXPECT_FALSE(AdvertisementManager::WillShowInterstitial(-4));
    EXPECT_TRUE(AdvertisementManager::WillShowInterstitial(0));
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(AdvertisementManager::LevelsKey, -1), 3);
}

TEST_F(ManagerTest, ARefusedRequestCallsNothingAndAPassingOneWithoutAdsFails) {
    FakeAdapter adapter;
    adapter.interstitialReady = false;
    start({&adapter});
    Engine::ScopedLogCapture log;
    std::vector<Oskel::AdResult> results;
    auto record = [&](Oskel::AdResult r) { results.push_back(r); };

    // Level 3 stops at the gate: the result is false and the callback is not called, so a caller
    // must not wait for it.
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(3, record, Oskel::InterstitialKind::Any));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "WILL SHOW INTERSTITIAL = False"));
    EXPECT_TRUE(results.empty());

    // Level 4 passes the gate but the adapter has nothing ready. The result is false again, yet
    // this time the callback gets Failed once; the return value alone does not tell the two apart.
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(4, record, Oskel::InterstitialKind::Any));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "WILL SHOW INTERSTITIAL = True"));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Info, "OSKEL: NO Interstitial ready"));
    EXPECT_EQ(results, std::vector<Oskel::AdResult>{Oskel::AdResult::Failed});
}

TEST_F(ManagerTest, SwitchedOffInterstitialsAreNeverGatedIn) {
    settings->enableInterstitial = false;
    FakeAdapter adapter;
    start({&adapter});
    int calls = 0;
    EXPECT_FALSE(AdvertisementManager::WillShowInterstitial(0));
    // Level 8 would pass the prime selector, so only the switch can be what refuses it here.
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(
        8, [&](Oskel::AdResult) { ++calls; }, Oskel::InterstitialKind::Any));
    EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
    EXPECT_EQ(calls + adapter.interstitials, 0);
    // The level 0 request above was turned down before counting, so the switch is consulted ahead
    // of the counter.
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(AdvertisementManager::LevelsKey));
}

// Answers with a preset decision and remembers the zone, so a test can see that the question was
// asked and with which text.
struct Permission : Oskel::IAdPermission {
    bool allow = false;
    std::string asked;
    bool CanShow(const std::string& zone) override {
        asked = zone;
        return allow;
    }
};

TEST_F(ManagerTest, AZoneRequestIsGatedByTheCallersPermissionOnly) {
    FakeAdapter adapter;
    start({&adapter});
    Permission permission;
    int calls = 0;
    auto count = [&](Oskel::AdResult) { ++calls; };

    // The permission refuses, and neither the callback nor the adapter hears of the request.
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(permission, count, "pause"));
    EXPECT_EQ(permission.asked, "pause");
    EXPECT_EQ(calls + adapter.interstitials, 0);

    permission.allow = true;
    EXPECT_TRUE(AdvertisementManager::ShowInterstitial(permission, count, "pause"));
    EXPECT_EQ(adapter.lastZone, "pause");
    // Zone requests leave the counter alone, so they do not bring the fromLevel threshold nearer
    // for requests without a level.
    EXPECT_FALSE(Norvell::PlayerPrefs::HasKey(AdvertisementManager::LevelsKey));
}

TEST_F(ManagerTest, BusRequestsReadTheirPayloadTolerantly) {
    FakeAdapter adapter;
    start({&adapter});
    Oskel::MessageManager& bus = Oskel::MessageManager::main();

    // No payload: level 0 and no callback, so the counter moves by one.
    bus.PostNotification(AdvertisementManager::ShowInterstitialMessageID);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(AdvertisementManager::LevelsKey, -1), 1);
    EXPECT_EQ(adapter.interstitials, 1);
    EXPECT_EQ(adapter.lastKind, Oskel::InterstitialKind::Any);

    // A level of the wrong kind reads as 0; a level of 5 is prime and refused.
    Oskel::MessageData wrong;
    // The callback entry has the wrong kind too, and the request must still go through to the
    // adapter.
    wrong.setString("level", "eight").setInt("callback", 3);
    bus.PostNotification(AdvertisementManager::ShowInterstitialMessageID, nullptr, &wrong);
    EXPECT_EQ(Norvell::PlayerPrefs::GetInt(AdvertisementManager::LevelsKey, -1), 2);
    Oskel::MessageData prime;
    prime.setInt("level", 5);
    bus.PostNotification(AdvertisementManager::ShowInterstitialMessageID, nullptr, &prime);
    // The empty payload and the malformed one were shown; level 5 added nothing, which leaves the
    // total at 2.
    EXPECT_EQ(adapter.interstitials, 2);

    int rewards = 0;
    Oskel::MessageData rewarded;
    rewarded.setCallback(
        "callback",
        Oskel::RewardedAdCallback([&](Oskel::AdResult, const std::string&, double) { ++rewards; }));
    // The first rewarded request carries no payload and must still reach the adapter, even though
    // nobody is there to receive the result.
    bus.PostNotification(AdvertisementManager::ShowRewardedMessageID);
    bus.PostNotification(AdvertisementManager::ShowRewardedMessageID, nullptr, &rewarded);
    EXPECT_EQ(adapter.rewardeds, 2);
    // The reward is not counted when the video is requested, only when the adapter reports a
    // result. One report through the last request's callback gives exactly one.
    adapter.rewardedResult(Oskel::AdResult::Closed, "v", 1);
    EXPECT_EQ(rewards, 1);
}

} // namespace
} // namespace AdsTest

/*
 * Brings up a manager whose adapters are under the control of the test. SetUp attaches the
 * dispatcher and clears the stored level counter, start() loads the scene, runs the start-up frame
 * and then registers the adapters, and TearDown undoes the process-wide state. A request made
 * through the manager lands in a FakeAdapter, which counts it and keeps the callback; the test
 * calls that callback to play the ad network's answer. What the manager posts as a result is
 * counted by a BusRecorder. Settings are shared between the test and the manager, so a test can
 * change a switch after the start.
 */
#pragma once

// A live advertisement manager on an "Advertisement" object of its own, with adapters that
// only record what they were asked, a bus recorder and a framework preferences file in a
// temporary folder.

#include "ads/AdvertisementManager.h"
#include "ads/IAdManager.h"
#include "framework/Dispatcher.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Harness.h"
#include "tests/support/TestFrameworkFile.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AdsTest {

// Reports ready for all three kinds of ad until a test says otherwise. It never calls a callback
// by itself, so an ad stays open until the test sends a result.
struct FakeAdapter : Oskel::IAdManager {
    explicit FakeAdapter(int providerOrder = 0) : order(providerOrder) {}

    int order;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool bannerReady = true;
    int interstitials = 0;
    int rewardeds = 0;
    int banners = 0;
    int hides = 0;
    int consents = 0;
    int tests = 0;
    std::string lastZone;
    // The starting kind and position differ from the values the tests expect to arrive, so a
    // request that failed to pass them on would be noticed.
    Oskel::InterstitialKind lastKind = Oskel::InterstitialKind::Static;
    Oskel::BannerPosition lastPosition = Oskel::BannerPosition::top;
    Oskel::InterstitialCallback interstitialResult;
    Oskel::RewardedAdCallback rewardedResult;

    int Order() const override { return order; }
    bool isInterstitialReady() override { return interstitialReady; }
    bool IsRewardedVideoReady() override { return rewardedReady; }
    bool IsBannerReady() override { return bannerReady; }
    void ShowInterstitialByZone(const std::string& zone, Oskel::InterstitialCallback cb) override {
        ++interstitials;
        lastZone = zone;
        // Just the latest callback is kept; a second interstitial replaces the one before it,
        // whichever of the two show methods was used.
        interstitialResult = std::move(cb);
    }
    void ShowInterstitialByKind(Oskel::InterstitialKind kind,
                                Oskel::InterstitialCallback cb) override {
        ++interstitials;
        lastKind = kind;
        interstitialResult = std::move(cb);
    }
    void ShowRewardedVideo(Oskel::RewardedAdCallback cb) override {
        ++rewardeds;
        rewardedResult = std::move(cb);
    }
    void ShowMediationTest() override { ++tests; }
    void ShowConsentWindow() override { ++consents; }
    void ShowBanner(Oskel::BannerPosition position) override {
        ++banners;
        lastPosition = position;
    }
    void HideBanner() override { ++hides; }
};

// Counts the posts of the IDs it listens to.
class BusRecorder {
public:
    explicit BusRecorder(std::vector<std::string> ids) : _ids(std::move(ids)) {
        for (const std::string& id : _ids)
            Oskel::MessageManager::main().AddObserver(id, observer(id));
    }
    ~BusRecorder() {
        // The observer is built anew instead of being stored, so removal relies on the same target
        // and name identifying the one that was added. Left on the bus, it would call into a
        // destroyed recorder.
        for (const std::string& id : _ids)
            Oskel::MessageManager::main().RemoveObserver(id, observer(id));
    }
    int count(const std::string& id) const {
        // An ID without posts gives 0. Using find() keeps the method const, as operator[] would
        // insert an entry.
        auto found = _counts.find(id);
        return found == _counts.end() ? 0 : found->second;
    }

private:
    Oskel::MessageObserver observer(const std::string& id) {
        // The ID is captured by value because the handler runs long after this parameter is gone.
        return Oskel::MessageObserver::Make(this, "count " + id,
                                            [this, id](const Oskel::Message&) { ++_counts[id]; });
    }
    std::vector<std::string> _ids;
    std::map<std::string, int> _counts;
};

// The IDs are written out as text, so a change of the strings used on the bus makes the tests
// fail.
inline const std::string PauseID = "AdvertisementManager.PauseMusic";
inline const std::string UnpauseID = "AdvertisementManager.UnpauseMusic";
inline const std::string BannerID = "AdvertisementManager.ShowBanner";
inline const std::string TrackInterstitialID = "AnalyticsManager.TrackInterstitial";
inline const std::string TrackRewardedID = "AnalyticsManager.TrackRewardedVideo";

class ManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CardoraTest::useTestFrameworkFile(); }

    void SetUp() override {
        // The fixture itself is the owner token, and TearDown must detach with the same one.
        Oskel::Dispatcher::Attach(this);
        // The level counter lives in the preferences file and would otherwise carry over from the
        // test before.
        Norvell::PlayerPrefs::DeleteKey(Oskel::AdvertisementManager::LevelsKey);
        // An empty list keeps the start-up from creating adapters of its own; those in the list
        // are then just the ones a test registers.
        settings->advertisementProviders.clear();
    }
    void TearDown() override {
        // The development flag is global to the process, so a test that sets it would change the
        // ones after it.
        Engine::Application::setDevelopmentBuild(false);
        Oskel::Dispatcher::Detach(this);
    }

    // Loads a scene with the manager and runs its first frame (its start-up).
    Oskel::AdvertisementManager& start(std::vector<FakeAdapter*> adapters = {}) {
        h.loadScene("managers", [this](Engine::Scene& scene) {
            Engine::GameObject* object = scene.createRoot("Advertisement");
            manager = object->addComponent<Oskel::AdvertisementManager>();
            // Settings must be in place before the first frame, because the start-up reads the
            // providers list from them.
            manager->settings = settings;
        });
        h.frames(1);
        // Registration follows the start-up and keeps the order of the argument. The manager holds
        // plain pointers, so the adapters must stay in place for as long as it uses them.
        for (FakeAdapter* adapter : adapters)
            manager->RegisterAdManager(adapter);
        return *manager;
    }

    Engine::Harness h;
    std::shared_ptr<Oskel::OskelSettings> settings = std::make_shared<Oskel::OskelSettings>();
    Oskel::AdvertisementManager* manager = nullptr;
};

} // namespace AdsTest

// The consent watch: every 15 seconds of real time it creates the listed providers'
// controllers while analytics may run, and removes them while consent law applies and the
// player has not given analytics consent.

#include "ManagerFixture.h"
#include "analytics/controllers/ControllerFactory.h"
#include "engagement/GDPRManager.h"
#include "platform/ConsentPackage.h"
#include "platform/GameObject.h"
#include "platform/PreferencesStore.h"
#include "platform/Time.h"

namespace AnalyticsTest {
namespace {

using Oskel::AnalyticsManager;
using Oskel::AnalyticsProviders;

// Steps a manager frame by frame and looks at which controllers sit on its object before and after
// a consent check. The fixture puts a consent manager and an analytics manager in one scene and
// runs a frame, so the first pass is over when a test begins. Waiting is counted in frames at
// sixty a second, with two spare frames to get past the moment of a pass.
constexpr int FramesPerSecond = 60;

class ConsentWatchTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // With no Kochava configuration, the Kochava controller can only come from the provider
        // list.
        settings->KochavaConfigurationPrefab.clear();
        settings->analyticsProviders = {AnalyticsProviders::Kochava, AnalyticsProviders::Firebase,
                                        AnalyticsProviders::Tenjin};
        // The answer is stored before the scene loads, so the first pass already finds consent.
        consent.setState(Oskel::GDPRManager::ANALYTICS_CONSENT, Engine::ConsentState::Yes);
        h.loadScene("managers", [this](Engine::Scene& scene) {
            scene.createRoot("GDPRManager")->addComponent<Oskel::GDPRManager>()->consentService =
                &consent;
            manager = scene.createRoot("Analytics")->addComponent<AnalyticsManager>();
            manager->settings = settings;
        });
        h.frames(1);
    }

    void setConsent(Engine::ConsentState state) {
        consent.setState(Oskel::GDPRManager::ANALYTICS_CONSENT, state);
    }

    // The providers whose controller is on the manager's object, in the settings' order.
    std::vector<AnalyticsProviders> present() const {
        std::vector<AnalyticsProviders> found;
        for (AnalyticsProviders provider : settings->analyticsProviders)
            if (Oskel::FindAnalyticsController(manager->gameObject(), provider))
                found.push_back(provider);
        return found;
    }

    // Declared before the consent service, which holds a pointer to it: members are destroyed in
    // reverse order, so the store outlives the service.
    std::unique_ptr<Engine::PreferencesStore> store = Engine::PreferencesStore::openInMemory();
    Engine::ConsentService consent{store.get()};
    // Firebase is in the provider list but is left out here, because the watch makes no controller
    // for it.
    const std::vector<AnalyticsProviders> created{AnalyticsProviders::Kochava,
                                                  AnalyticsProviders::Tenjin};
};

TEST_F(ConsentWatchTest, TheFirstPassCreatesTheListedControllersButFirebase) {
    EXPECT_EQ(present(), created);
    ASSERT_EQ(manager->analyticsControllers().size(), 2u);
    EXPECT_EQ(manager->analyticsControllers()[0],
              Oskel::FindAnalyticsController(manager->gameObject(), AnalyticsProviders::Kochava));
}

TEST_F(ConsentWatchTest, WithdrawnConsentRemovesTheControllersAtTheNextPassInRealTime) {
    // A paused game does not hold the watch up.
    Engine::Time::setTimeScale(0);
    setConsent(Engine::ConsentState::No);
    h.frames(14 * FramesPerSecond);
    EXPECT_EQ(present(), created) << "until the next pass";

    // 840 frames have run since the change; these 62 bring the total to 902, just past the 900
    // frames of 15 seconds.
    h.frames(FramesPerSecond + 2);
    EXPECT_TRUE(present().empty());
    EXPECT_TRUE(manager->analyticsControllers().empty());

    // A removal is not final: once consent is back, the following pass creates the same
    // controllers again.
    setConsent(Engine::ConsentState::Yes);
    h.frames(15 * FramesPerSecond + 2);
    EXPECT_EQ(present(), created);
    EXPECT_EQ(manager->analyticsControllers().size(), 2u);
}

TEST_F(ConsentWatchTest, WithoutConsentLawTheControllersStay) {
    consent.settings().lawApplies = false;
    setConsent(Engine::ConsentState::No);
    // This is long enough for a full pass, which would have removed the controllers if the law
    // applied.
    h.frames(15 * FramesPerSecond + 2);
    EXPECT_EQ(present(), created);
    EXPECT_EQ(manager->analyticsControllers().size(), 2u);
}

} // namespace
} // namespace AnalyticsTest

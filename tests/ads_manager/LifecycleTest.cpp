// The manager's life: one live instance, the start-up over the providers list, the bus
// observers while enabled, and the framework file flushed at every pause, resume and quit.

#include "ads/AdRequests.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "tests/ads_manager/ManagerFixture.h"

#include <algorithm>
#include <filesystem>

namespace AdsTest {
namespace {

using Oskel::AdvertisementManager;

// With no provider there is nothing to create, so the start-up reports the empty list a single
// time. Three more frames then check that the warning is not repeated and that no adapter appears
// later.
TEST_F(ManagerTest, AnEmptyProvidersListWarnsOnceAndCreatesNoAdapter) {
    start();
    // take() empties the captured log, so the check after the later frames sees just the lines
    // written since this point.
    std::vector<Engine::LogLine> lines = h.log().take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Engine::LogLine& l) {
                                return l.text ==
                                       "No Advertisement Providers selected on Settings file!";
                            }),
              1);
    h.frames(3);
    EXPECT_TRUE(manager->adManagers().empty());
    EXPECT_FALSE(h.log().containsFragment("No Advertisement Providers"));

    // A passing gate then fails at once.
    std::vector<Oskel::AdResult> results;
    // Level 4 gets past the level gate, so the refusal comes from the empty adapter list. The
    // callback has already run when the call returns, which is why the result can be compared
    // without another frame.
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(
        4, [&](Oskel::AdResult r) { results.push_back(r); }, Oskel::InterstitialKind::Any));
    EXPECT_EQ(results, std::vector<Oskel::AdResult>{Oskel::AdResult::Failed});
}

TEST_F(ManagerTest, AProviderWithoutAnAdapterIsLoggedAndSkipped) {
    // Neither entry leads to an adapter in this build: AdMob is a named value and 9 a cast number.
    // The log shows the first by its name and the second as the bare number.
    settings->advertisementProviders = {Oskel::AdvertisementProviders::AdMob,
                                        static_cast<Oskel::AdvertisementProviders>(9)};
    // Set before start(), because the start-up logs the test flag while it walks the list.
    Engine::Application::setDevelopmentBuild(true);
    start();
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "Provider: AdMob"));
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "Provider: 9"));
    // The contains() checks have to come before this call, since take() leaves the log empty.
    std::vector<Engine::LogLine> lines = h.log().take();
    auto count = [&](Engine::LogLevel level, std::string_view text) {
        return std::count_if(lines.begin(), lines.end(), [&](const Engine::LogLine& l) {
            return l.level == level && l.text == text;
        });
    };
    // One error for each of the two entries shows that the first miss does not stop the walk over
    // the list.
    EXPECT_EQ(count(Engine::LogLevel::Error, "The selected Provider has no associated Manager."),
              2);
    EXPECT_EQ(count(Engine::LogLevel::Info, "Oskel.AdvertisementManager test enabled : True"), 2);
    EXPECT_EQ(manager->gameObject().getComponent<Oskel::IAdManager>(), nullptr);
}

TEST_F(ManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstStaysLive) {
    AdvertisementManager& first = start();
    // The second manager sits on its own root object in the same scene, so destroying that object
    // cannot take the first manager with it.
    Engine::GameObject* other = h.runtime().scenes().activeScene()->createRoot("Advertisement 2");
    // A handle turns false once its object is destroyed, whereas the raw pointer could not be
    // tested after the frame.
    Engine::Handle<Engine::GameObject> otherHandle(other);
    other->addComponent<AdvertisementManager>();
    h.frames(1);
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(AdvertisementManager::Instance(), &first);
    // A count of 1 rules out two mistakes: the second manager leaving an observer behind, and its
    // removal taking the first manager's observer away.
    EXPECT_EQ(Oskel::MessageManager::main().ObserverCount(
                  AdvertisementManager::ShowInterstitialMessageID),
              1u);

    // Destroying the live manager must clear both ways to reach it, Instance() and
    // AdRequests::LiveManager(), and take its observers off the bus. The destruction is looked at
    // after a frame has run.
    Engine::GameObject::destroy(&first.gameObject());
    h.frames(1);
    EXPECT_EQ(AdvertisementManager::Instance(), nullptr);
    EXPECT_EQ(Oskel::AdRequests::LiveManager(), nullptr);
    EXPECT_EQ(
        Oskel::MessageManager::main().ObserverCount(AdvertisementManager::ShowRewardedMessageID),
        0u);
}

TEST_F(ManagerTest, DisabledItStopsObservingTheBus) {
    FakeAdapter adapter;
    AdvertisementManager& m = start({&adapter});
    m.setEnabled(false);
    // The post made while disabled is lost, not kept for later: after enabling, the count goes to
    // 1 and not 2. That 1 also shows that enabling adds the observer a single time.
    Oskel::MessageManager::main().PostNotification(AdvertisementManager::ShowRewardedMessageID);
    EXPECT_EQ(adapter.rewardeds, 0);
    m.setEnabled(true);
    Oskel::MessageManager::main().PostNotification(AdvertisementManager::ShowRewardedMessageID);
    EXPECT_EQ(adapter.rewardeds, 1);
}

TEST_F(ManagerTest, PauseResumeAndQuitEachWriteTheCounterToItsFile) {
    start();
    std::filesystem::path file = Norvell::PlayerPrefs::File().PlainFilePath();
    std::filesystem::path encrypted = Norvell::PlayerPrefs::File().EncryptedFilePath();
    // Either form of the preferences file counts, so the test holds whether the framework writes
    // it plain or encrypted. The error code overload keeps a failed lookup from throwing.
    auto written = [&] {
        std::error_code e;
        return std::filesystem::exists(file, e) || std::filesystem::exists(encrypted, e);
    };
    auto removeFiles = [&] {
        std::filesystem::remove(file);
        std::filesystem::remove(encrypted);
    };
    // Step 0 pauses, step 1 resumes and step 2 quits.
    for (int step = 0; step < 3; ++step) {
        // The call comes first so that there is a counter to save. The files are removed after it,
        // so a file found at the end of the step was written by the notification and not by this
        // call or an earlier step.
        AdvertisementManager::WillShowInterstitial(0);
        removeFiles();
        if (step == 0)
            h.runtime().notifyPause(true);
        else if (step == 1)
            h.runtime().notifyPause(false);
        else
            h.runtime().notifyQuit();
        EXPECT_TRUE(written()) << step;
    }
}

} // namespace
} // namespace AdsTest

/*
 * Runs the ad widgets on scene objects and judges them by whether those objects are visible,
 * destroyed or passing on a click. Each test builds its objects through load(), next to a manager
 * unless it asks for none, and then advances the harness clock so that start-up and polling take
 * place. No adapter here ever has an ad ready, so readiness is steered by the development flag and
 * the rewarded video switch. Flags that a widget reads at its start must be set before the frames
 * run.
 */
#include "AdUiFixture.h"
#include "ads/ui/AdButton.h"
#include "ads/ui/AdvertisementTestAction.h"
#include "ads/ui/LabCaveTest.h"
#include "ads/ui/WaitUntilAdReady.h"
#include "platform/Button.h"

namespace {

using AdsUiTest::AdUiTest;
using AdsUiTest::RecordingAdapter;

TEST_F(AdUiTest, AdButtonHidesAtOnceWithoutAVideoAndStaysHiddenOnceOneIsReady) {
    Engine::GameObject* button = nullptr;
    load([&](Engine::Scene& scene) {
        button = scene.createRoot("WatchVideoButton");
        button->addComponent<Oskel::AdButton>();
    });
    // One frame is enough: the button checks at its start and does not wait for the first poll
    // interval.
    h.frames(1);
    EXPECT_FALSE(button->activeSelf());

    // A development-build manager reports a video as always ready: the polling is over.
    Engine::Application::setDevelopmentBuild(true);
    ASSERT_TRUE(Oskel::AdvertisementManager::IsRewardedVideoReady());
    // A second covers several poll intervals of 0.2 s, so a check that was still running would
    // have had its chance.
    h.seconds(1);
    EXPECT_FALSE(button->activeSelf());

    // Shown again by something else, it is not polled again either.
    button->setActive(true);
    // Readiness is taken away again, so that a poll still running would hide the button and fail
    // the test.
    Engine::Application::setDevelopmentBuild(false);
    h.seconds(1);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(AdUiTest, AdButtonFollowsReadinessWhileItStaysVisible) {
    Engine::Application::setDevelopmentBuild(true);
    Engine::GameObject* button = nullptr;
    load([&](Engine::Scene& scene) {
        button = scene.createRoot("WatchVideoButton");
        button->addComponent<Oskel::AdButton>();
    });
    h.seconds(1);
    EXPECT_TRUE(button->activeSelf());

    // Rewarded videos switched off: the next check (within 0.2 s) hides it for good.
    settings->enableRewardedVideo = false;
    // Just over one interval: the extra 0.02 s leaves room for the frame on which the check falls.
    h.seconds(Oskel::AdButton::PollSeconds + 0.02);
    EXPECT_FALSE(button->activeSelf());
    settings->enableRewardedVideo = true;
    h.seconds(1);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(AdUiTest, SplashGoesAfterThreeSecondsWithOrWithoutAnAd) {
    // The manager in the second pass has no adapter, so no ad becomes ready in either pass and the
    // time limit is what ends the wait.
    for (bool withManager : {false, true}) {
        Engine::GameObject* splash = nullptr;
        load(
            [&](Engine::Scene& scene) {
                splash = scene.createRoot("Splash");
                // The waiter has an object of its own, so hiding the splash does not switch off
                // the component that does it.
                Engine::GameObject* waiter = scene.createRoot("Waiter");
                waiter->addComponent<Oskel::WaitUntilAdReady>()->Splash = splash;
            },
            withManager);
        // The two waits sit on either side of the limit: 2.9 s is just short of three seconds, and
        // 2.9 + 0.15 = 3.05 s is just past it.
        h.seconds(2.9);
        EXPECT_TRUE(splash->activeSelf());
        EXPECT_FALSE(h.log().containsFragment("Wait 5 seconds"));
        h.seconds(0.15);
        EXPECT_FALSE(splash->activeSelf());
        EXPECT_TRUE(h.log().contains(
            Engine::LogLevel::Info,
            "***************************************** Wait 5 seconds no intesitial"));
        // Empties the log, or the line from the first pass would fail the check at 2.9 s in the
        // second.
        h.log().take();
    }
}

TEST_F(AdUiTest, TestButtonsRemoveThemselvesOutsideADevelopmentBuild) {
    for (bool development : {false, true}) {
        // Set before the scene loads, because the widgets decide at their start whether to stay.
        Engine::Application::setDevelopmentBuild(development);
        // Handles, because the objects may be destroyed during the frames; each then converts to
        // false, and a raw pointer would dangle.
        Engine::Handle<Engine::GameObject> action, labCave;
        load([&](Engine::Scene& scene) {
            action = scene.createRoot("MediationTestButton");
            action->addComponent<Oskel::AdvertisementTestAction>();
            labCave = scene.createRoot("LabCaveButton");
            // The lab cave widget shares its object with a Button, whose click opens the test
            // screen in the next test.
            labCave->addComponent<Engine::Button>();
            labCave->addComponent<Oskel::LabCaveTest>();
        });
        h.frames(2);
        EXPECT_EQ(static_cast<bool>(action), development);
        EXPECT_EQ(static_cast<bool>(labCave), development);
    }
}

TEST_F(AdUiTest, TestButtonsOpenTheTestScreenOfTheirAdapter) {
    Engine::Application::setDevelopmentBuild(true);
    RecordingAdapter first(0), second(1);
    Oskel::AdvertisementTestAction* action = nullptr;
    Engine::Button* labCave = nullptr;
    load([&](Engine::Scene& scene) {
        action =
            scene.createRoot("MediationTestButton")->addComponent<Oskel::AdvertisementTestAction>();
        Engine::GameObject* button = scene.createRoot("LabCaveButton");
        labCave = button->addComponent<Engine::Button>();
        button->addComponent<Oskel::LabCaveTest>();
    });
    // The start-up frame comes before the registrations, as in a running game where adapters join
    // a live manager.
    h.frames(1);
    manager->RegisterAdManager(&first);
    manager->RegisterAdManager(&second);

    // The action takes the position from its caller, so 1 reaches the second adapter. The lab cave
    // button passes no position, and its click opens the screen of the first.
    action->ShowMediationTest(1);
    EXPECT_EQ(second.testScreens, 1);
    ASSERT_TRUE(labCave->click());
    EXPECT_EQ(first.testScreens, 1);
    action->ShowMediationTest(2); // no adapter there
    // The total stays at 2, one screen for each adapter, so the request for position 2 reached
    // neither.
    EXPECT_EQ(first.testScreens + second.testScreens, 2);
}

} // namespace

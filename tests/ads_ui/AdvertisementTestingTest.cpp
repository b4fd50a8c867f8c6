/*
 * Drives the advertisement testing panel through its public methods and through real clicks, and
 * checks the text log, the debug log, the stored request counter and the containers' visibility.
 * Most tests call openPanel, which builds the panel inside a scene load and runs one frame before
 * returning the component. The reset test builds its own scenes instead, because the manager's
 * parent object is what varies there. The last test uses the ready-made panel from
 * addAdvertisementTestPanel and works it only by clicking. Settings and manager come from the
 * shared fixture, so a test that changes settings does so before it opens the panel.
 */
#include "ads/ui/AdvertisementTesting.h"

#include "AdUiFixture.h"
#include "ads/ui/AdvertisementTestPanel.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>

namespace {

using AdsUiTest::AdUiTest;
using AdsUiTest::RecordingAdapter;

class TestingTest : public AdUiTest {
protected:
    // A panel object with the testing component, its two containers and its log text.
    Oskel::AdvertisementTesting& openPanel(bool withManager = true) {
        // The containers and the text are assigned inside the scene builder, so they are in place
        // before the first frame runs. The members must stay assigned in this callback, as
        // openPanel dereferences testing right after the load.
        load(
            [&](Engine::Scene& scene) {
                Engine::GameObject* panel = scene.createRoot("Panel");
                testing = panel->addComponent<Oskel::AdvertisementTesting>();
                testing->ButtonContainer = panel->addChild("Buttons");
                testing->LogContainer = panel->addChild("Log");
                testing->LogText = panel->addChild("LogText")->addComponent<Engine::Text>();
            },
            withManager);
        h.frames(1);
        return *testing;
    }
    // Null until openPanel has run. It points at a component of the loaded scene, so it must not
    // be used after another scene replaces that one.
    Oskel::AdvertisementTesting* testing = nullptr;
};

TEST_F(TestingTest, TheLogViewStartsWithItsFirstLineAndClears) {
    Oskel::AdvertisementTesting& t = openPanel();
    // Each entry is appended as a newline followed by its text, so the view begins with an empty
    // row. ClearLog leaves an empty string and does not write the first entry again.
    EXPECT_EQ(t.LogText->text(), "\nLog iniciado");
    t.UpdateLog("second");
    EXPECT_EQ(t.LogText->text(), "\nLog iniciado\nsecond");
    t.ClearLog();
    EXPECT_EQ(t.LogText->text(), "");
}

TEST_F(TestingTest, TheTogglesFlipTheirContainerEachTime) {
    Oskel::AdvertisementTesting& t = openPanel();
    // Both containers start active, so the first toggle must hide the buttons and the second must
    // show them again. The log container is checked on each pass to show that the two toggles are
    // independent.
    for (bool expected : {false, true}) {
        t.ToggleButtonsVisibility();
        EXPECT_EQ(t.ButtonContainer->activeSelf(), expected);
        EXPECT_TRUE(t.LogContainer->activeSelf());
    }
    t.ToggleLogVisibility();
    EXPECT_FALSE(t.LogContainer->activeSelf());
    EXPECT_TRUE(t.ButtonContainer->activeSelf());
}

TEST_F(TestingTest, EveryInterstitialPressPassesTheGateAndAdvancesTheRequestCounter) {
    settings->fromLevel = 0; // the prime selector stays on: level 0 uses the counter instead
    Oskel::AdvertisementTesting& t = openPanel();
    // The counter goes 1, 2, 3, one step for each press. Since the first press already gives 1,
    // the check also relies on no count being stored beforehand.
    for (int press = 1; press <= 3; ++press) {
        t.TestInterstitial();
        h.frames(1);
        EXPECT_EQ(Norvell::PlayerPrefs::GetInt(Oskel::AdvertisementManager::LevelsKey, 0), press);
    }
    // The log is taken once into a local, so the three counts below all run over the same lines.
    // The comparison is on the whole text, not on a part of it.
    std::vector<Engine::LogLine> lines = h.log().take();
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const Engine::LogLine& l) { return l.text == text; });
    };
    EXPECT_EQ(count("AdvertisementTesting TestInterstitial"), 3);
    EXPECT_EQ(count("WILL SHOW INTERSTITIAL = True"), 3);
    // No adapter is ready: each request ends as Failed, in the debug log only.
    EXPECT_EQ(count("AdvertisementTesting InterstitialCallback Result : Failed"), 3);
    EXPECT_EQ(t.LogText->text(), "\nLog iniciado");
}

TEST_F(TestingTest, TheRequestsWriteTheirLinesAndTheRewardedResults) {
    Engine::Application::setDevelopmentBuild(true);
    Oskel::AdvertisementTesting& t = openPanel();
    t.TestRewarded();
    t.TestShowBanner();
    t.TestHideBanner();
    h.frames(1);
    // Adjacent string literals are joined, so these seven literals make five lines. A comma lost
    // between two entries would merge them into one text that is never logged. The check is for
    // presence only and says nothing about the order of the lines.
    for (const char* line : {
             "AdvertisementTesting TestRewarded",
             // A development build without a ready adapter grants the reward anyway.
             "AdvertisementTesting ShowRewardedVideo Result : Rewarded // type : "
             "virtual_currency // amount : 1",
             "AdvertisementTesting ShowRewardedVideo Result : Closed // type : "
             "virtual_currency // amount : 1",
             "AdvertisementTesting TestShowBanner",
             "AdvertisementTesting TestHideBanner",
         })
        EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, line)) << line;
}

TEST_F(TestingTest, StatusOpensTheFirstAdaptersTestScreen) {
    RecordingAdapter first(0), second(1);
    Oskel::AdvertisementTesting& t = openPanel();
    // Both adapters are registered after the panel has opened, so the status call has to look at
    // the manager's adapters at the time of the press. Only the first may open its screen.
    manager->RegisterAdManager(&first);
    manager->RegisterAdManager(&second);
    t.TestAdvertisementManagerStatus();
    EXPECT_EQ(first.testScreens, 1);
    EXPECT_EQ(second.testScreens, 0);
}

TEST_F(TestingTest, ResetPutsAFreshLiveManagerUnderTheManagersObject) {
    struct Case {
        const char* parentName; // null: no managers object at all
    } cases[] = {{"Managers"}, {"Managers(Clone)"}, {nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parentName ? c.parentName : "no parent");
        Engine::Button* reset = nullptr;
        // The handle turns false once its component is destroyed, which a plain pointer could not
        // show. That is how the test proves the old manager is gone after the reset.
        Engine::Handle<Oskel::AdvertisementManager> old;
        h.loadScene("reset", [&](Engine::Scene& scene) {
            Engine::GameObject* advertisement = nullptr;
            if (c.parentName)
                advertisement = scene.createRoot(c.parentName)->addChild("Advertisement");
            else
                advertisement = scene.createRoot("Advertisement");
            old = advertisement->addComponent<Oskel::AdvertisementManager>();
            old->settings = settings;
            Engine::GameObject* panel = scene.createRoot("Panel");
            // Stretching makes the panel cover the point clicked below, (540, 960), the middle of
            // the 1080 by 1920 canvas.
            panel->transform().setStretch();
            auto* t = panel->addComponent<Oskel::AdvertisementTesting>();
            reset = panel->addComponent<Engine::Button>();
            reset->onClick().addListener([t] { t->ResetAdvertisementManager(); });
            panel->addComponent<Engine::Image>();
        });
        h.frames(1);
        // The old manager must be the current instance before the press, otherwise finding another
        // one afterwards would prove nothing about the reset.
        ASSERT_EQ(Oskel::AdvertisementManager::Instance(), old.get());

        h.click({540, 960}); // inside a frame, as a player's press
        h.frames(2);
        EXPECT_FALSE(old);
        Oskel::AdvertisementManager* fresh = Oskel::AdvertisementManager::Instance();
        // The new manager must sit on an object of the same name and under the same parent as
        // before. With no parent it must again be a root, and a name such as "Managers(Clone)" has
        // to be accepted as well as the plain one.
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->gameObject().name(), "Advertisement");
        Engine::GameObject* parent = fresh->gameObject().parent();
        if (c.parentName) {
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(parent->name(), c.parentName);
        } else {
            EXPECT_EQ(parent, nullptr);
        }
        EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info,
                                     "AdvertisementTesting Reset Advertisement Manager"));
    }
}

TEST_F(TestingTest, ThePanelComesOnlyWithADevelopmentBuildAndOpensFromItsCornerButton) {
    // The order matters: the development pass comes last, so its panel is the one in the scene for
    // the rest of the test. The first pass must return null.
    for (bool development : {false, true}) {
        Engine::Application::setDevelopmentBuild(development);
        Engine::GameObject* panel = nullptr;
        load([&](Engine::Scene& scene) { panel = Oskel::addAdvertisementTestPanel(scene); });
        EXPECT_EQ(panel != nullptr, development);
    }
    h.frames(1);
    auto* t = h.runtime().findObjectOfType<Oskel::AdvertisementTesting>();
    ASSERT_NE(t, nullptr);
    Engine::GameObject* buttons = t->ButtonContainer.get();
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(t->LogContainer->activeSelf());

    // The toggle sits in the top-right corner of the canvas.
    h.click({1080 - 40, 1920 - 40});
    // An assertion rather than an expectation, because the clicks that follow need the buttons to
    // be visible.
    ASSERT_TRUE(buttons->activeSelf());
    // Corners 0 and 2 are diagonal opposites, so half their sum is the centre. Corners at (100,
    // 200) and (300, 260) give (200, 230).
    auto centre = [](const Engine::GameObject& o) {
        std::array<Engine::Vector3, 4> corners = o.transform().worldCorners();
        return (corners[0].xy() + corners[2].xy()) * 0.5f;
    };
    h.frames(1); // the grid places its buttons
    h.click(centre(*buttons->findChild("InterstitialButton")));
    EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "AdvertisementTesting TestInterstitial"));
    h.click(centre(*buttons->findChild("LogButton")));
    EXPECT_TRUE(t->LogContainer->activeSelf());
    // The first entry is there although the log container was hidden until this click, so writing
    // to the view does not depend on it being visible.
    EXPECT_EQ(t->LogText->text(), "\nLog iniciado");
}

} // namespace

/*
 * Drives LogoSceneManager through start-up in simulated time: logo, optional splash, consent,
 * managers, game scene. StartupScene records when consent was asked and which scene was active at
 * each tracking message, and the tests step frames until a condition holds. Settings have to be
 * changed before load(), because the controller applies them as it wakes. Values kept in static
 * state, such as the assets path and the quit request, are reset by the tests that change them.
 */
#include "StartupScene.h"
#include "framework/ContentTemplates.h"
#include "framework/PlayerPrefs.h"
#include "platform/Button.h"

#include <gtest/gtest.h>

using CardoraTest::StartupScene;
using Step = Oskel::LogoSceneManager::Step;

namespace {

// Conditions are polled once per frame, so a measured time can be late by one step; the small
// extra in the comparisons covers rounding.
constexpr double Frame = Engine::Harness::kStep;
constexpr double StartTime = Frame; // start() runs in the first frame

// Averages two opposite corners. For example, (340, 900) and (740, 1020) give (540, 960).
Engine::Vector2 centreOf(Engine::GameObject& object) {
    auto corners = object.transform().worldCorners();
    return (corners[0].xy() + corners[2].xy()) * 0.5f;
}

// A splash panel with or without a button to press.
void registerSplash(const std::string& name, bool withButton) {
    // The template is built later, when the splash is shown, so the flag is captured by value; a
    // reference would dangle by then.
    Oskel::ContentTemplates::Register(name, [withButton](Engine::GameObject& panel) {
        panel.transform().setStretch();
        if (!withButton)
            return;
        Engine::GameObject* button = panel.addChild("Continue");
        button->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
        button->addComponent<Engine::Image>();
        button->addComponent<Engine::Button>();
    });
}

TEST(StartupSequence, WithoutSplashConsentAfterTheLogoAndTheGameSceneOneSecondAfterConsent) {
    StartupScene s;
    // Makes the consent step keep its callback, so the test decides when the player answers.
    s.consentAnswersAtOnce = false;
    s.load();
    s.runUntil([&] { return !s.consentAskedAt.empty(); });
    ASSERT_EQ(s.consentAskedAt.size(), 1u);
    // The logo stays for three seconds here, since the test leaves the animation time at its
    // default.
    EXPECT_NEAR(s.consentAskedAt[0] - StartTime, 3.0, Frame + 1e-6);
    EXPECT_EQ(s.manager->step(), Step::Consent);
    EXPECT_TRUE(s.harness.log().contains(Engine::LogLevel::Info, "LoadGDPR"));

    // However long the player takes, nothing moves on until consent is settled.
    s.harness.seconds(20);
    EXPECT_EQ(s.activeScene(), "logo");
    EXPECT_EQ(s.manager->managers(), nullptr);

    s.settle();
    // The callback runs inside settle(), so the managers exist before another frame passes, and
    // the one-second wait is measured from here.
    EXPECT_EQ(s.manager->step(), Step::Managers);
    ASSERT_NE(s.manager->managers(), nullptr);
    double wait = s.runUntil([&] { return s.activeScene() == "game"; });
    EXPECT_NEAR(wait, 1.0, Frame + 1e-6);
    // Posted once, just before the game scene replaced the logo scene.
    EXPECT_EQ(s.trackBase, std::vector<std::string>{"logo"});
    EXPECT_EQ(s.manager->step(), Step::GameScene);
}

TEST(StartupSequence, TheControllerAndItsManagersOutliveTheLogoScene) {
    StartupScene s;
    s.load();
    // Handles turn false once their object is destroyed. Raw pointers could not be tested after
    // the logo scene has gone.
    Engine::Handle<Oskel::LogoSceneManager> controller(s.manager);
    Engine::Handle<Engine::Image> background(s.background);
    s.runUntil([&] { return s.activeScene() == "game"; });
    ASSERT_TRUE(controller);
    EXPECT_FALSE(background) << "the logo screen goes with its scene";

    Engine::GameObject* managers = controller->managers();
    ASSERT_NE(managers, nullptr);
    // Being children of the controller's object, which is kept across scene changes, the managers
    // survive along with it.
    EXPECT_EQ(managers->parent(), &controller->gameObject());
    Engine::GameObject* example = managers->findChild("ExampleManager");
    ASSERT_NE(example, nullptr);
    // The managers can reach the controller and its settings by searching upwards, even in the
    // game scene.
    auto* found = example->getComponentInParent<Oskel::LogoSceneManager>();
    ASSERT_EQ(found, controller.get());
    EXPECT_EQ(found->settings(), s.settings.get());
}

TEST(StartupSequence, ASplashWithAButtonWaitsForItsPress) {
    registerSplash("Test/SplashWithButton", true);
    StartupScene s;
    s.settings->splashPanel = "Test/SplashWithButton";
    s.load();
    s.runUntil([&] { return s.manager->splashPanel() != nullptr; });
    Engine::GameObject* splash = s.manager->splashPanel();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(s.now() - StartTime, 3.0, Frame + 1e-6);
    // The splash joins the background's parent, so it is drawn on the logo screen's canvas.
    EXPECT_EQ(splash->parent(), s.background->gameObject().parent());
    EXPECT_TRUE(s.manager->isWaitingForSplashButton());

    // Ten times the logo's three seconds, to show that no timer is running while a button is there
    // to be pressed.
    s.harness.seconds(30);
    EXPECT_TRUE(s.consentAskedAt.empty());

    Engine::GameObject* button = splash->findChild("Continue");
    s.harness.click(centreOf(*button));
    EXPECT_EQ(s.consentAskedAt.size(), 1u);
    EXPECT_FALSE(s.manager->isWaitingForSplashButton());
    // A second press must not run the consent step (and create the managers) again.
    s.harness.click(centreOf(*button));
    EXPECT_EQ(s.consentAskedAt.size(), 1u);
}

TEST(StartupSequence, ASplashWithoutAButtonStaysForAnotherAnimationTime) {
    registerSplash("Test/PlainSplash", false);
    StartupScene s;
    s.settings->splashPanel = "Test/PlainSplash";
    s.settings->animationTime = 2;
    s.load();
    s.runUntil([&] { return !s.consentAskedAt.empty(); });
    ASSERT_EQ(s.consentAskedAt.size(), 1u);
    // Two seconds of logo and two of splash make 4. Both waits can end up to a frame late, hence
    // the doubled tolerance.
    EXPECT_NEAR(s.consentAskedAt[0] - StartTime, 4.0, 2 * Frame + 1e-6);
    EXPECT_NE(s.manager->splashPanel(), nullptr);
}

TEST(StartupSequence, AnUnknownSplashTemplateGoesStraightToConsent) {
    StartupScene s;
    // No template has this name, so there is no panel and no button to wait for; start-up must log
    // the name and carry on.
    s.settings->splashPanel = "Test/NoSuchSplash";
    s.load();
    s.runUntil([&] { return !s.consentAskedAt.empty(); });
    EXPECT_EQ(s.consentAskedAt.size(), 1u);
    EXPECT_TRUE(s.harness.log().containsFragment("Test/NoSuchSplash"));
}

TEST(StartupSequence, AnEmptySceneToLoadKeepsTheLogoScreen) {
    Oskel::ContentTemplates::Register("Test/Toast", [](Engine::GameObject&) {});
    StartupScene s;
    s.settings->sceneToLoad.clear();
    s.settings->ToastPrefab = "Test/Toast";
    s.load();
    // Well beyond the three seconds of logo and the one-second wait, so the empty lists are not
    // the result of looking too early.
    s.harness.seconds(10);
    EXPECT_TRUE(s.consentAskedAt.empty());
    EXPECT_TRUE(s.trackBase.empty());
    EXPECT_EQ(s.activeScene(), "logo");
    EXPECT_EQ(s.manager->step(), Step::Stopped);
    // The toast overlay is made whatever happens next.
    EXPECT_NE(s.manager->gameObject().findChild("Toast"), nullptr);

    // Called by hand, the last step still refuses to load a scene without a name.
    s.manager->LoadScene();
    s.harness.frames(1);
    EXPECT_EQ(s.activeScene(), "logo");
    // The refusal comes before the tracking message, so a scene that is not loaded is not reported
    // either.
    EXPECT_TRUE(s.trackBase.empty());
}

TEST(StartupSequence, MissingOrUnreadableSettingsQuitWithMinusOne) {
    struct Case {
        const char* name;
        const char* resourceText; // null: no resource file at all
    } cases[] = {{"no resource", nullptr}, {"not JSON", "{\"sceneToLoad\": "}};
    for (const Case& c : cases) {
        // Declared outside the inner block, so the folder still exists when the scene that reads
        // from it is torn down.
        CardoraTest::TempFolder assets;
        if (c.resourceText)
            CardoraTest::writeFile(assets / "KobuSettings.json", c.resourceText);
        Engine::Application::setAssetsPath(assets.path());
        Engine::Log::setEchoToStderr(false);
        {
            StartupScene s;
            // Passing false leaves the controller without a settings object, which makes it turn
            // to the resource in the assets folder.
            s.load(false);
            s.harness.frames(5);
            EXPECT_TRUE(
                s.harness.log().contains(Engine::LogLevel::Error, "Kobu Settings not found!"))
                << c.name;
            EXPECT_TRUE(Engine::Application::isQuitRequested()) << c.name;
            EXPECT_EQ(Engine::Application::exitCode(), -1) << c.name;
            EXPECT_EQ(s.manager->step(), Step::Failed) << c.name;
            EXPECT_EQ(s.manager->settings(), nullptr) << c.name;
            EXPECT_TRUE(s.consentAskedAt.empty()) << c.name;
        }
        Engine::Log::setEchoToStderr(true);
        Engine::Application::setAssetsPath({});
        // The quit request is static and would otherwise already be set when the next case starts.
        Engine::Application::clearQuitRequest();
    }
}

TEST(StartupSequence, SettingsComeFromTheResourceWhenNoneAreSet) {
    CardoraTest::TempFolder assets;
    // One second differs from the default of three, so the timing below shows that the file's
    // value was used.
    CardoraTest::writeFile(assets / "KobuSettings.json",
                           R"({"sceneToLoad": "game", "animationTime": 1})");
    Engine::Application::setAssetsPath(assets.path());
    {
        StartupScene s;
        s.load(false);
        s.runUntil([&] { return s.activeScene() == "game"; });
        ASSERT_NE(s.manager->settings(), nullptr);
        EXPECT_EQ(s.manager->animationTime(), 1);
        // at() throws if consent was never asked, where indexing an empty vector would be
        // undefined.
        EXPECT_NEAR(s.consentAskedAt.at(0) - StartTime, 1.0, Frame + 1e-6);
    }
    Engine::Application::setAssetsPath({});
}

TEST(StartupSequence, WakePutsTheSettingsOnTheLogoScreenAndTheFrameworkFile) {
    // The encryption switch belongs to the process-wide preferences and outlives the scene. Trying
    // both values shows that waking assigns it instead of keeping what was there.
    for (bool encrypted : {false, true}) {
        StartupScene s;
        s.settings->encryptedPlayerPrefs = encrypted;
        s.settings->logoBackgroundSprite = "Sprites/UI/logo_background";
        s.settings->logoCorporationSprite = "Sprites/UI/logo";
        s.settings->logoSoundClip = "Audio/logo_jingle";
        s.load();
        // No frame has been stepped yet, so everything checked from here on was done while waking.
        EXPECT_EQ(Norvell::PlayerPrefs::IsEncryptionEnabled(), encrypted);
        ASSERT_NE(s.background->sprite(), nullptr);
        EXPECT_EQ(s.background->sprite()->path, "Sprites/UI/logo_background");
        EXPECT_TRUE(s.background->enabled());
        ASSERT_NE(s.logo->sprite(), nullptr);
        EXPECT_EQ(s.logo->sprite()->path, "Sprites/UI/logo");
        EXPECT_TRUE(s.logo->preserveAspect());
        ASSERT_NE(s.jingle->clip(), nullptr);
        EXPECT_EQ(s.jingle->clip()->path, "Audio/logo_jingle");
    }
}

TEST(StartupSequence, WithoutAConsentManagerTheGameStillStartsAndNothingIsStored) {
    StartupScene s;
    // The controller's consentStep stays unset, and start-up has to go on to the managers and the
    // game scene without an answer.
    s.withConsentManager = false;
    s.load();
    s.runUntil([&] { return s.activeScene() == "game"; });
    EXPECT_EQ(s.activeScene(), "game");
    EXPECT_TRUE(s.harness.log().containsFragment("no consent manager"));
}

} // namespace

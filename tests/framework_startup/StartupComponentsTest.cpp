/*
 * Puts small start-up components on scene objects and checks what they do when they wake or within
 * a few frames. The screen, the safe area and the development flag are static Application settings
 * that outlast a test, so they are set before the scene loads and put back afterwards. The version
 * label needs a controller with settings and therefore uses the full StartupScene; the other tests
 * get by with a bare harness.
 */
#include "StartupScene.h"
#include "framework/AnimationEvent.h"
#include "framework/DebugOnlyObject.h"
#include "framework/SafeArea.h"
#include "framework/Version.h"
#include "platform/Animator.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Restores the screen from a destructor, so that it also happens when a test leaves early.
struct ScreenGuard {
    ~ScreenGuard() { Engine::Application::setScreen({0, 0, 1080, 1920}, {0, 0, 1080, 1920}); }
};

TEST(SafeArea, AnchorsThePanelToTheSafeAreaOnce) {
    struct Case {
        bool bottomPanel;
        Engine::Vector2 min, max;
    } cases[] = {
        {true, {0, 0}, {1, 0.954545f}},
        {false, {0, 100.0f / 2200}, {1, 0.954545f}},
    };
    ScreenGuard restore;
    for (const Case& c : cases) {
        // Set before the scene loads, because the component reads it on waking. The safe area runs
        // from y = 100 to 100 + 2000 = 2100 on a height of 2200, so the upper anchor is 2100 /
        // 2200 = 0.954545. The lower one is 100 / 2200, except for a bottom panel, which reaches
        // down to 0.
        Engine::Application::setScreen({0, 0, 1080, 2200}, {0, 100, 1080, 2000});
        Engine::Harness h;
        Engine::RectTransform* panel = nullptr;
        h.loadScene("ui", [&](Engine::Scene& scene) {
            Engine::GameObject* object = scene.createRoot("BottomBar");
            // Starts with a size and an offset, so the zeros expected below show that both were
            // cleared and the panel fills its anchors exactly.
            object->transform().setFixed({0.5f, 0}, {0.5f, 0}, {10, 20}, {300, 200});
            object->addComponent<Oskel::SafeArea>()->isBottomPanel = c.bottomPanel;
            panel = &object->transform();
        });
        EXPECT_NEAR(panel->anchorMin().x, c.min.x, 1e-5);
        EXPECT_NEAR(panel->anchorMin().y, c.min.y, 1e-5);
        EXPECT_NEAR(panel->anchorMax().x, c.max.x, 1e-5);
        EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-5);
        EXPECT_EQ(panel->sizeDelta(), (Engine::Vector2{0, 0}));
        EXPECT_EQ(panel->anchoredPosition(), (Engine::Vector2{0, 0}));
        EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info,
                                     "New safe area applied to BottomBar: x=0, y=100, w=1080, "
                                     "h=2000 on full extents w=1080, h=2200"));

        // Only when it wakes: a later change of the safe area leaves the panel alone.
        Engine::Application::setScreen({0, 0, 1080, 2200}, {0, 0, 1080, 2200});
        h.frames(3);
        // Applying the new area would have moved the upper anchor to 2200 / 2200 = 1.
        EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-5);
    }
}

TEST(SafeArea, AnAllZeroSafeAreaOrAScreenWithoutSizeChangesNothing) {
    ScreenGuard restore;
    struct Case {
        Engine::ScreenRect screen, safe;
    } cases[] = {
        {{0, 0, 1080, 1920}, {0, 0, 0, 0}}, // equals the initial "last applied" area
        {{0, 0, 0, 0}, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        // With a screen of zero width and height the anchors would come from a division by zero,
        // so that case has to be skipped before any arithmetic.
        Engine::Application::setScreen(c.screen, c.safe);
        Engine::Harness h;
        Engine::RectTransform* panel = nullptr;
        h.loadScene("ui", [&](Engine::Scene& scene) {
            Engine::GameObject* object = scene.createRoot("Panel");
            object->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
            object->addComponent<Oskel::SafeArea>();
            panel = &object->transform();
        });
        EXPECT_EQ(panel->anchorMin(), (Engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(panel->sizeDelta(), (Engine::Vector2{300, 200}));
        EXPECT_FALSE(h.log().containsFragment("New safe area applied"));
    }
}

TEST(Version, ShowsProductAndVersionAndTheNoticeOnlyWithTheController) {
    CardoraTest::StartupScene s;
    s.settings->copyrightNotice = "(c) Example";
    // Without a scene to load, start-up stays on the logo scene and the labels made below are not
    // swept away.
    s.settings->sceneToLoad.clear();
    Engine::Text* withController = nullptr;
    Engine::Text* alone = nullptr;
    // Loading comes before the labels because it sets s.manager and makes the scene they are added
    // to.
    s.load();
    Engine::Scene* scene = s.harness.runtime().scenes().activeScene();
    Engine::GameObject* labels = scene->createRoot("Labels");
    Engine::GameObject* first = labels->addChild("WithController");
    withController = first->addComponent<Engine::Text>();
    first->addComponent<Oskel::Version>()->manager = s.manager;
    Engine::GameObject* second = labels->addChild("Alone");
    alone = second->addComponent<Engine::Text>();
    second->addComponent<Oskel::Version>();
    s.harness.frames(1);

    // The trailing space belongs to the expected text; with a controller, the line break and the
    // notice follow it.
    const std::string line =
        Engine::Application::productName() + " v" + Engine::Application::version() + " ";
    EXPECT_EQ(withController->text(), line + "\n(c) Example");
    EXPECT_EQ(alone->text(), line);
    EXPECT_EQ(withController->fontSize(), 18);
    EXPECT_EQ(alone->fontSize(), 18);
}

TEST(DebugOnlyObject, StaysOnlyInDevelopmentBuilds) {
    for (bool development : {false, true}) {
        Engine::Application::setDevelopmentBuild(development);
        Engine::Harness h;
        h.loadScene("ui", [](Engine::Scene& scene) {
            scene.createRoot("TestPanel")->addComponent<Oskel::DebugOnlyObject>();
        });
        h.frames(1);
        EXPECT_EQ(h.runtime().findObject("TestPanel") != nullptr, development) << development;
    }
    // The last pass leaves the flag true, which would leak into the tests that follow.
    Engine::Application::setDevelopmentBuild(false);
}

TEST(AnimationEvent, TheLogoAnimationPlaysTheJingleAtItsEvent) {
    Engine::Harness h;
    Engine::AudioSource* jingle = nullptr;
    h.loadScene("logo", [&](Engine::Scene& scene) {
        Engine::GameObject* logo = scene.createRoot("Logo");
        jingle = logo->addComponent<Engine::AudioSource>();
        jingle->setClip(h.runtime().sound().loadClip("Audio/logo_jingle"));
        logo->addComponent<Oskel::AnimationEvent>()->logoSound = jingle;
        auto* animator = logo->addComponent<Engine::Animator>();
        Engine::AnimationClip clip;
        clip.duration = 1;
        clip.events.emplace_back(0.5f, "PlayLogoSound");
        // No component here is known to handle this name; the event must pass without a second
        // sound.
        clip.events.emplace_back(0.6f, "SomethingElse");
        animator->addClip("Intro", clip);
        animator->setTrigger("Intro");
    });
    Engine::SilentSoundBackend* sound = h.runtime().sound().silentBackend();
    ASSERT_NE(sound, nullptr);
    // Stops at 0.4 s, before the event at 0.5 s. The next 0.8 s lead to 1.2 s, past both events
    // and the end of the one-second clip, so one sound in total also rules out a repeat.
    h.seconds(0.4);
    EXPECT_TRUE(sound->played().empty());
    h.seconds(0.8);
    ASSERT_EQ(sound->played().size(), 1u);
    EXPECT_EQ(sound->played()[0].clip, "Audio/logo_jingle");
    EXPECT_TRUE(jingle->isPlaying());
}

} // namespace

// The chooser's manager over three tiny game scenes: its buttons, the additive load with the
// overlay, and the ways back.

#include "presentation/preview/PreviewScenesManager.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Harness.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "presentation/preview/PreviewSceneItem.h"
#include "presentation/preview/TableExit.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Cardora::Presentation::PreviewSceneItem;
using Cardora::Presentation::PreviewScenesManager;
namespace TableExit = Cardora::Presentation::TableExit;

// Serves as the manager's button template: it puts the item, image, button and label on an object
// the manager supplies. Btn and Txt must be set here, since the manager writes the entry's title
// to the label and the tests click the button.
void fillButton(Engine::GameObject& object) {
    auto* item = object.addComponent<PreviewSceneItem>();
    object.addComponent<Engine::Image>();
    item->Btn = object.addComponent<Engine::Button>();
    Engine::GameObject* label = object.addChild("Label");
    item->Txt = label->addComponent<Engine::Text>();
}

// Builds the chooser as the "menu" scene, registers three game scenes beside it and runs one frame
// so the manager has made its buttons. The raw pointers belong to the scenes, so they are of no
// use once their scene is unloaded.
struct Chooser {
    Engine::Harness harness;
    PreviewScenesManager* manager = nullptr;
    Engine::GameObject* container = nullptr;
    Engine::GameObject* overlay = nullptr;
    Engine::GameObject* content = nullptr;

    Chooser() {
        // The games are registered by name before the chooser is loaded; the third field of an
        // entry in Scenes must match one of these names for its button to open anything.
        Engine::SceneManager& scenes = harness.runtime().scenes();
        for (const char* game : {"alpha", "beta", "gamma"})
            scenes.registerScene(game, [](Engine::Scene& s) { s.createRoot("Table"); });
        harness.loadScene("menu", [this](Engine::Scene& scene) {
            Engine::GameObject* root = scene.createRoot("Manager");
            manager = root->addComponent<PreviewScenesManager>();
            manager->PreviewScene = "menu";
            manager->Scenes = {{"Sprites/UI/a", "Alpha", "alpha"},
                               {"Sprites/UI/b", "Beta", "beta"},
                               {"Sprites/UI/c", "Gamma", "gamma"}};
            manager->SceneButton = fillButton;
            content = scene.createRoot("Content");
            container = content->addChild("Buttons");
            // An object already in the container, which the manager has to clear away; if it
            // stayed, there would be four children and the button indices would shift by one.
            container->addChild("Leftover");
            manager->ScenesContainer = container;
            overlay = scene.createRoot("Overlay");
            overlay->addChild("Back");
            manager->PreviewSceneBtnsCanvas = overlay;
            manager->ChooserContent = content;
        });
        harness.frames(1);
    }

    // A scene that is not there may come back as null, so the pointer is tested before its loaded
    // state is asked for.
    bool loaded(const std::string& scene) {
        Engine::Scene* s = harness.runtime().scenes().findScene(scene);
        return s && s->isLoaded();
    }
    // Holds the touch count for exactly one frame and then lifts the fingers, so later frames do
    // not see the gesture again.
    void fingers(int count) {
        harness.runtime().input().setTouchCount(count);
        harness.frames(1);
        harness.runtime().input().setTouchCount(0);
    }
    // Child 1 is the second button, "Beta". The frame after the click gives the load time to take
    // effect before a test looks at the scenes.
    void openSecond() {
        container->child(1)->getComponent<Engine::Button>()->click();
        harness.frames(1);
    }
};

TEST(PreviewScenesManager, ThreeEntriesGiveThreeButtonsInOrder) {
    Chooser c;
    ASSERT_EQ(c.container->childCount(), 3u) << "what was there before is gone";
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* item = c.container->child(i)->getComponent<PreviewSceneItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Txt->text(), names[i]);
        EXPECT_TRUE(item->gameObject().activeSelf());
    }
    EXPECT_FALSE(c.overlay->activeSelf());
    // No game has been opened and no return has happened, so the active name is still empty; it
    // becomes "menu" only after a return.
    EXPECT_EQ(c.manager->activeScene(), "");
}

TEST(PreviewScenesManager, PressingTheSecondLoadsItOverTheChooserWithTheOverlay) {
    Chooser c;
    c.openSecond();
    EXPECT_TRUE(c.loaded("beta"));
    EXPECT_TRUE(c.loaded("menu")) << "loaded additively";
    EXPECT_EQ(c.manager->activeScene(), "beta");
    EXPECT_TRUE(c.overlay->activeSelf());
    EXPECT_FALSE(c.content->activeSelf()) << "the chooser neither shows nor takes clicks";
    // The overlay was created in the menu scene, yet it has to be found in the persistent scene
    // once a game is open.
    EXPECT_EQ(c.overlay->scene(), &c.harness.runtime().scenes().persistentScene())
        << "drawn above the game scene";
}

TEST(PreviewScenesManager, FourFingersReturnToTheChooserAndThreeDoNothing) {
    Chooser c;
    c.openSecond();
    // Three fingers are one short of the gesture, so the game and the overlay must both remain
    // before four fingers are tried on the same state.
    c.fingers(3);
    EXPECT_TRUE(c.loaded("beta"));
    EXPECT_TRUE(c.overlay->activeSelf());

    c.fingers(4);
    EXPECT_FALSE(c.loaded("beta"));
    EXPECT_TRUE(c.loaded("menu"));
    EXPECT_EQ(c.manager->activeScene(), "menu");
    EXPECT_FALSE(c.overlay->activeSelf());
    EXPECT_TRUE(c.content->activeSelf());
}

TEST(PreviewScenesManager, FourFingersBeforeAnyGameOnlyMarkTheChooser) {
    Chooser c;
    c.fingers(4);
    // The gesture still sets the active name, from empty to "menu", though there is no game to
    // unload and the chooser is already showing.
    EXPECT_EQ(c.manager->activeScene(), "menu");
    EXPECT_TRUE(c.loaded("menu"));
    EXPECT_FALSE(c.overlay->activeSelf());
    EXPECT_TRUE(c.content->activeSelf());
}

TEST(PreviewScenesManager, LeavingATableGoesBackOnlyWhileAGameIsOpen) {
    Chooser c;
    EXPECT_FALSE(TableExit::leave()) << "nothing open: the table does what it does alone";
    c.openSecond();
    EXPECT_TRUE(TableExit::leave());
    // leave() reports that it took over the exit; a frame is run before the game scene is expected
    // to be gone. After that a second call finds no open game and returns false.
    c.harness.frames(1);
    EXPECT_FALSE(c.loaded("beta"));
    EXPECT_FALSE(TableExit::leave());

    // A plain load replaces the loaded scenes instead of adding to them, so the manager goes away
    // with the menu. A game is on screen, but there is no chooser to return to, and leave() must
    // answer false without reaching for the old manager.
    c.harness.runtime().scenes().loadScene("alpha");
    EXPECT_FALSE(TableExit::leave()) << "the chooser is gone with the single load";
}

} // namespace

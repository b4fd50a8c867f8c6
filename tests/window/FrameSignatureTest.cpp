// The signature an idle window compares to skip a frame: equal while nothing that is drawn
// changes, different after any change the renderer would show.

#include "app/window/FrameSignature.h"

#include "platform/Canvas.h"
#include "tests/window/DemoScene.h"

#include <functional>

using namespace CardoraWindowTest;
using Cardora::App::frameSignature;

namespace {

// Loads the demo scene, runs one frame and compares signatures taken before and after something
// happens to it. Idle frames must keep the value, while an edit to the scene, another output size
// or moving particles must change it. Signatures are compared only with each other, never with a
// fixed number, so the hash itself may change freely.
class FrameSignatureTest : public ::testing::Test {
public: // the cases' changes reach in through the fixture
    void SetUp() override {
        runtime.scenes().registerScene("Demo", buildDemoScene);
        runtime.scenes().loadScene("Demo");
        runtime.runFrame(1.0 / 60);
    }
    // The output size is held fixed here, so a difference between two calls comes from the scene
    // alone.
    std::uint64_t signature() { return frameSignature(runtime, 540, 960); }
    Engine::GameObject& object(std::string_view name) { return must(runtime.findObject(name)); }

    Engine::Runtime runtime;
};

TEST_F(FrameSignatureTest, FramesThatChangeNothingKeepTheSignature) {
    // Time still advances by five frames, so the signature must not depend on the clock or a frame
    // counter.
    const std::uint64_t before = signature();
    for (int i = 0; i < 5; ++i)
        runtime.runFrame(1.0 / 60);
    EXPECT_EQ(signature(), before);
    EXPECT_NE(frameSignature(runtime, 1080, 1920), before); // the output is part of the picture
}

TEST_F(FrameSignatureTest, EveryDrawnChangeChangesTheSignature) {
    struct Case {
        const char* what;
        std::function<void(FrameSignatureTest&)> change;
    };
    const Case cases[] = {
        {"a card moves",
         [](FrameSignatureTest& t) {
             t.object("Card").transform().setAnchoredPosition({301, 1500});
         }},
        {"a card turns",
         [](FrameSignatureTest& t) { t.object("Card").transform().setLocalRotation(2); }},
        {"a card grows",
         [](FrameSignatureTest& t) {
             t.object("Card").transform().setLocalScale({1.1f, 1, 1});
         }},
        {"a parent moves its children",
         [](FrameSignatureTest& t) {
             // Only the parent's own position is edited, so its children change place without
             // being touched themselves.
             t.object("Sound").transform().setAnchoredPosition({890, 1700});
         }},
        {"an image is tinted",
         [](FrameSignatureTest& t) {
             must(t.object("Card").getComponent<Engine::Image>())
                 .setColor(Engine::Color::rgba8(200, 30, 30, 128));
         }},
        {"an image shows another sprite",
         [](FrameSignatureTest& t) {
             must(t.object("Card").getComponent<Engine::Image>())
                 .setOverrideSprite(t.runtime.resources().loadSprite("Sprites/Demo/white"));
         }},
        {"a label's text changes",
         [](FrameSignatureTest& t) {
             must(t.object("Label").getComponent<Engine::Text>()).setText("Cardorb");
         }},
        {"a label's colour changes",
         [](FrameSignatureTest& t) {
             must(t.object("Label").getComponent<Engine::Text>()).setColor(Engine::Color::black());
         }},
        {"an object is hidden", [](FrameSignatureTest& t) { t.object("Check").setActive(false); }},
        {"a component is disabled",
         [](FrameSignatureTest& t) {
             must(t.object("Card").getComponent<Engine::Image>()).setEnabled(false);
         }},
        {"a group fades",
         [](FrameSignatureTest& t) {
             must(t.object("Sound").addComponent<Engine::CanvasGroup>()).setAlpha(0.5f);
         }},
        {"a button stops taking clicks",
         [](FrameSignatureTest& t) {
             // No colour is set here, but a disabled button is drawn faded, so its state has to
             // count.
             must(t.object("Play").getComponent<Engine::Button>()).setInteractable(false);
         }},
        {"an object is added", [](FrameSignatureTest& t) { t.object("Canvas").addChild("Empty"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reload the edits would pile up, and a case could start from a scene where
        // its object is already hidden or its image disabled.
        runtime.scenes().loadScene("Demo"); // a fresh copy each time
        runtime.runFrame(1.0 / 60);
        const std::uint64_t before = signature();
        // No frame runs between the edit and the second signature, so the signature has to read
        // the scene's present state. The last case adds a child without components, which shows
        // that the object tree counts even where nothing new is drawn.
        c.change(*this);
        EXPECT_NE(signature(), before);
    }
}

TEST_F(FrameSignatureTest, FlyingParticlesChangeTheSignatureEveryFrame) {
    // The effect has to be started first, and the frame after it gives the particles their first
    // step before a signature is kept.
    must(object("Stars").getComponent<Engine::ParticleEffect>()).play();
    runtime.runFrame(1.0 / 60);
    std::uint64_t last = signature();
    for (int i = 0; i < 3; ++i) {
        runtime.runFrame(1.0 / 60);
        const std::uint64_t next = signature();
        // Each signature is compared with the one from the frame just before, since that is the
        // pair that decides whether a frame is skipped.
        EXPECT_NE(next, last);
        last = next;
    }
}

} // namespace

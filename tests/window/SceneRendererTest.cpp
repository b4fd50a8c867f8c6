// Drawing checked by its pixels: the demo scene and small scenes built for one rule each are
// drawn into an offscreen surface and read back.

#include "app/window/SceneRenderer.h"

#include "app/window/SdlSpriteProvider.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "tests/window/DemoScene.h"

#include <fstream>

using namespace CardoraWindowTest;
using Cardora::App::RenderDevice;
using Cardora::App::SceneRenderer;
using Engine::Vector2;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        writeDemoAssets(assets.path());
        runtime.scenes().registerScene("Demo", buildDemoScene);
    }

    // A drawing surface of this size, with sprites loaded as its textures.
    void open(int width, int height) {
        renderer.reset();
        device = RenderDevice::createSoftware(width, height);
        ASSERT_TRUE(device);
        runtime.resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, assets.path()));
        renderer = std::make_unique<SceneRenderer>(*device, assets.path());
        runtime.input().setCamera(renderer->placement().camera);
    }

    void draw() { renderer->draw(runtime); }

    Rgb atPixel(int x, int y) { return pixelAt(device->surface(), x, y); }
    Rgb at(Vector2 world) {
        const Vector2 p = renderer->placement().worldToPixel(world);
        return atPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // A root that covers the canvas, for scenes built inside a test.
    Engine::GameObject& root(const std::string& scene) {
        runtime.scenes().registerScene(
            scene, [](Engine::Scene& s) { must(s.createRoot("Root")).transform().setStretch(); });
        runtime.scenes().loadScene(scene);
        return must(must(runtime.scenes().activeScene()).findRoot("Root"));
    }

    HeadlessSdl sdl;
    TempFolder assets;
    Engine::Runtime runtime;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, DrawsEachPictureInItsRectangleOverTheBackground) {
    open(540, 960);
    runtime.scenes().loadScene("Demo");
    runtime.runFrame(1.0 / 60);
    draw();
    EXPECT_TRUE(near(at(kCardCentre), rgb(kRed)));
    // Just inside and just outside the card's edges.
    const Vector2 half = kCardSize * 0.5f;
    EXPECT_TRUE(near(at(kCardCentre + Vector2{-half.x + 4, half.y - 4}), rgb(kRed)));
    EXPECT_TRUE(near(at(kCardCentre + Vector2{-half.x - 4, 0}), rgb(kGreen)));
    EXPECT_TRUE(near(at(kCardCentre + Vector2{0, half.y + 4}), rgb(kGreen)));
    EXPECT_TRUE(near(at({1000, 100}), rgb(kGreen)));
    EXPECT_TRUE(near(at(kButtonCentre), rgb(kWhite)));
    // The toggle is on: its check mark is drawn over its box.
    EXPECT_TRUE(near(at({900, 1700}), rgb(kBlue)));
}

TEST_F(SceneRendererTest, LetterboxesTheCanvasWithBarsInTheNeutralColour) {
    const Rgb bar{SceneRenderer::kBarColor.r, SceneRenderer::kBarColor.g,
                  SceneRenderer::kBarColor.b};
    struct Case {
        int width, height;
        int barX, barY; // a pixel in a bar
    };
    for (const Case& c : {Case{1080, 960, 20, 480}, Case{540, 1400, 270, 10}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        open(c.width, c.height);
        runtime.scenes().loadScene("Demo");
        draw();
        EXPECT_TRUE(near(atPixel(c.barX, c.barY), bar));
        EXPECT_TRUE(near(atPixel(c.width - 1 - c.barX, c.height - 1 - c.barY), bar));
        EXPECT_TRUE(near(at({4, 4}), rgb(kGreen)));
        EXPECT_TRUE(near(at({1076, 1916}), rgb(kGreen)));
        EXPECT_TRUE(near(at(kCardCentre), rgb(kRed)));
    }
}

TEST_F(SceneRendererTest, TintsByColourAndCanvasGroupAlpha) {
    open(540, 960);
    Engine::GameObject& canvas = root("Tints");
    addImage(canvas, "Sprites/Demo/background");
    // A white picture tinted blue, and the same under a half-transparent group.
    addImage(place(canvas, "Blue", {300, 960}, {200, 200}), "Sprites/Demo/white")
        .setColor(Engine::Color::rgba8(kBlue.r, kBlue.g, kBlue.b));
    Engine::GameObject& group = place(canvas, "Group", {800, 960}, {200, 200});
    auto& fade = must(group.addComponent<Engine::CanvasGroup>());
    fade.setAlpha(0.5f);
    addImage(place(group, "Faded", {100, 100}, {200, 200}), "Sprites/Demo/white")
        .setColor(Engine::Color::rgba8(kBlue.r, kBlue.g, kBlue.b));
    draw();
    EXPECT_TRUE(near(at({300, 960}), rgb(kBlue)));
    EXPECT_TRUE(near(at({800, 960}), {(kBlue.r + kGreen.r) / 2, (kBlue.g + kGreen.g) / 2,
                                      (kBlue.b + kGreen.b) / 2}));
    // A group at alpha 0 hides its subtree.
    fade.setAlpha(0);
    draw();
    EXPECT_TRUE(near(at({800, 960}), rgb(kGreen)));
}

TEST_F(SceneRendererTest, WithoutASpriteFillsTheRectangleAndAPictureThatIsNotThereDrawsNothing) {
    open(540, 960);
    Engine::GameObject& canvas = root("Missing");
    addImage(canvas, "Sprites/Demo/background");
    must(place(canvas, "Plain", {300, 960}, {200, 200}).addComponent<Engine::Image>())
        .setColor(Engine::Color::rgba8(kRed.r, kRed.g, kRed.b));
    // A sprite that exists but has no picture of this window (headless), and a missing file.
    Engine::HeadlessSpriteProvider headless({});
    must(place(canvas, "Headless", {800, 960}, {200, 200}).addComponent<Engine::Image>())
        .setSprite(headless.load("Sprites/Demo/card"));
    Engine::ScopedLogCapture log;
    Engine::Image& missing =
        addImage(place(canvas, "Missing", {540, 400}, {200, 200}), "Sprites/Nope");
    EXPECT_EQ(missing.sprite(), nullptr);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Warning, "Sprite not found: Sprites/Nope"));
    missing.setOverrideSprite(headless.load("Sprites/Nope"));
    draw();
    EXPECT_TRUE(near(at({300, 960}), rgb(kRed)));
    EXPECT_TRUE(near(at({800, 960}), rgb(kGreen)));
    EXPECT_TRUE(near(at({540, 400}), rgb(kGreen)));
}

TEST_F(SceneRendererTest, SlicedImagesKeepTheirBordersAndPreserveAspectFitsThePicture) {
    writePng(assets.path() / "Sprites/Demo/panel.png", 30, 30, kBlue, 10, kRed);
    std::ofstream(assets.path() / "Sprites/Demo/panel.slice") << "10 10 10 10\n";
    writePng(assets.path() / "Sprites/Demo/tall.png", 10, 20, kRed);
    open(1080, 1920); // one world unit per pixel
    Engine::GameObject& canvas = root("Slices");
    addImage(canvas, "Sprites/Demo/background");
    auto& sliced = addImage(place(canvas, "Sliced", {300, 960}, {300, 300}), "Sprites/Demo/panel");
    sliced.setType(Engine::Image::Type::Sliced);
    addImage(place(canvas, "Simple", {800, 960}, {300, 300}), "Sprites/Demo/panel");
    addImage(place(canvas, "Fitted", {540, 400}, {200, 200}), "Sprites/Demo/tall")
        .setPreserveAspect(true);
    draw();
    // Sliced: the 10-pixel border stays 10 units wide; stretched, it becomes 100 units.
    EXPECT_TRUE(near(at({150 + 5, 960}), rgb(kRed)));
    EXPECT_TRUE(near(at({150 + 30, 960}), rgb(kBlue)));
    EXPECT_TRUE(near(at({300, 1110 - 5}), rgb(kRed)));
    EXPECT_TRUE(near(at({650 + 30, 960}), rgb(kRed)));
    // Fitted: 100 wide and 200 tall, centred; the sides of the rectangle stay clear.
    EXPECT_TRUE(near(at({540, 400}), rgb(kRed)));
    EXPECT_TRUE(near(at({540 - 45, 490}), rgb(kRed)));
    EXPECT_TRUE(near(at({540 - 70, 400}), rgb(kGreen)));
}

TEST_F(SceneRendererTest, FollowsRotationScaleTreeOrderAndActiveState) {
    open(540, 960);
    Engine::GameObject& canvas = root("Order");
    addImage(canvas, "Sprites/Demo/background");
    // A wide bar turned a quarter: it now reaches up and down, not sideways.
    Engine::GameObject& bar = place(canvas, "Bar", {300, 960}, {400, 60});
    addImage(bar, "Sprites/Demo/card");
    bar.transform().setLocalRotation(90);
    // A later sibling draws on top; a child of an inactive object not at all.
    addImage(place(canvas, "Under", {800, 960}, {200, 200}), "Sprites/Demo/card");
    addImage(place(canvas, "Over", {800, 960}, {100, 100}), "Sprites/Demo/white");
    Engine::GameObject& hidden = place(canvas, "Hidden", {800, 400}, {200, 200});
    hidden.setActive(false);
    addImage(place(hidden, "Child", {100, 100}, {200, 200}), "Sprites/Demo/card");
    // Scaled to half its size.
    Engine::GameObject& shrunk = place(canvas, "Shrunk", {300, 400}, {200, 200});
    addImage(shrunk, "Sprites/Demo/card");
    shrunk.transform().setLocalScale({0.5f, 0.5f, 1});
    draw();
    EXPECT_TRUE(near(at({300, 960 + 150}), rgb(kRed)));
    EXPECT_TRUE(near(at({300 + 150, 960}), rgb(kGreen)));
    EXPECT_TRUE(near(at({800, 960}), rgb(kWhite)));
    EXPECT_TRUE(near(at({800 + 80, 960}), rgb(kRed)));
    EXPECT_TRUE(near(at({800, 400}), rgb(kGreen)));
    EXPECT_TRUE(near(at({300 + 40, 400}), rgb(kRed)));
    EXPECT_TRUE(near(at({300 + 70, 400}), rgb(kGreen)));
}

TEST_F(SceneRendererTest, RootsWithAHigherCanvasSortingOrderDrawOnTop) {
    open(540, 960);
    Engine::GameObject& first = root("Sorting");
    addImage(first, "Sprites/Demo/card");
    must(first.addComponent<Engine::Canvas>()).setSortingOrder(5);
    Engine::GameObject& second = must(must(runtime.scenes().activeScene()).createRoot("Second"));
    second.transform().setStretch();
    addImage(second, "Sprites/Demo/background");
    draw();
    EXPECT_TRUE(near(at({540, 960}), rgb(kRed)));
}

TEST_F(SceneRendererTest, APressedButtonIsDarkerAndADisabledOneFaded) {
    open(540, 960);
    runtime.scenes().loadScene("Demo");
    runtime.runFrame(1.0 / 60);
    auto& button = componentOf<Engine::Button>(runtime, "Play");
    const Vector2 screen = runtime.input().camera().worldToScreen(kButtonCentre);
    runtime.input().pointerPress(0, screen);
    runtime.runFrame(1.0 / 60);
    ASSERT_TRUE(button.isPressed());
    draw();
    EXPECT_TRUE(near(at(kButtonCentre), {200, 200, 200}));
    runtime.input().pointerRelease(0, screen);
    runtime.runFrame(1.0 / 60);
    button.setInteractable(false);
    draw();
    // 200/255 white at half alpha over the green background.
    EXPECT_TRUE(near(at(kButtonCentre),
                     {(200 + kGreen.r) / 2, (200 + kGreen.g) / 2, (200 + kGreen.b) / 2}));
}

TEST_F(SceneRendererTest, TextIsDrawnInsideItsRectangleInItsColour) {
    open(540, 960);
    runtime.scenes().loadScene("Demo");
    auto& label = componentOf<Engine::Text>(runtime, "Label");
    label.setColor(Engine::Color::rgba8(255, 255, 0));
    draw();
    // Some pixels of the label's box are the text colour; the box's surroundings are not.
    auto countTextPixels = [&](Vector2 from, Vector2 to) {
        int count = 0;
        for (float y = from.y; y < to.y; y += 4)
            for (float x = from.x; x < to.x; x += 4)
                if (near(at({x, y}), {255, 255, 0}, 40))
                    ++count;
        return count;
    };
    EXPECT_GT(countTextPixels(kLabelCentre - Vector2{350, 80}, kLabelCentre + Vector2{350, 80}),
              20);
    EXPECT_EQ(countTextPixels(kLabelCentre + Vector2{-350, 100}, kLabelCentre + Vector2{350, 200}),
              0);
    // Left-aligned text starts at the left edge of the box.
    label.setAlignment(Engine::TextAlignment::Left);
    draw();
    EXPECT_GT(countTextPixels(kLabelCentre - Vector2{350, 80}, kLabelCentre - Vector2{250, -80}),
              0);
    EXPECT_EQ(countTextPixels(kLabelCentre + Vector2{250, -80}, kLabelCentre + Vector2{350, 80}),
              0);
    // A changed text replaces the texture only while the old one is still fresh in the cache.
    const std::size_t cached = renderer->texts().size();
    label.setText("Cardora!");
    draw();
    EXPECT_EQ(renderer->texts().size(), cached + 1);
    for (std::uint64_t i = 0; i < Cardora::App::TextCache::kKeepFrames + 60; ++i)
        renderer->texts().endFrame();
    draw();
    EXPECT_LE(renderer->texts().size(), 1u);
}

TEST_F(SceneRendererTest, ParticlesBrightenTheirSurroundingsAndFadeAway) {
    open(540, 960);
    runtime.scenes().loadScene("Demo");
    auto& stars = componentOf<Engine::ParticleEffect>(runtime, "Stars");
    stars.play();
    runtime.runFor(0.3);
    draw();
    const Rgb lit = at(kStarsCentre);
    EXPECT_GT(lit.r, kGreen.r + 40); // additive: brighter than the ground in every channel
    EXPECT_GT(lit.g, kGreen.g);
    stars.stop();
    runtime.runFor(2.5);
    draw();
    EXPECT_TRUE(near(at(kStarsCentre), rgb(kGreen)));
}

TEST_F(SceneRendererTest, AScrollViewClipsItsContentToItsRectangle) {
    open(540, 960);
    Engine::GameObject& canvas = root("Scroll");
    addImage(canvas, "Sprites/Demo/background");
    Engine::GameObject& view = place(canvas, "View", {540, 960}, {400, 400});
    view.addComponent<Engine::ScrollView>();
    // Content twice as tall as the view.
    addImage(place(view, "Content", {200, 200}, {400, 800}), "Sprites/Demo/card");
    draw();
    EXPECT_TRUE(near(at({540, 960 + 180}), rgb(kRed)));
    EXPECT_TRUE(near(at({540, 960 + 240}), rgb(kGreen)));
}

} // namespace

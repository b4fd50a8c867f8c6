// Shrink to fit with the window's fonts: the real measure wraps as the renderer does, and a
// label with best fit whose text is too long for its rectangle is drawn smaller, inside it.

#include "WindowTestSupport.h"
#include "app/window/RenderDevice.h"
#include "app/window/SceneRenderer.h"
#include "app/window/TtfTextMeasure.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TextFit.h"

#include <memory>

namespace {

using namespace CardoraWindowTest;
using Cardora::App::RenderDevice;
using Cardora::App::SceneRenderer;
using Cardora::App::TextStyle;
using Cardora::App::TtfTextMeasure;

// Checks that text measured for layout agrees with text rendered for drawing, and that best fit
// uses this measure to pick the largest size that fits. The fixture builds a software device, a
// renderer on it and a measure on the renderer's text cache, in that order, since each uses the
// one before. While the measure exists it is the one Engine::textMeasure() returns, which is how a
// label's size calculation reaches the real fonts.
class ShrinkToFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        device = RenderDevice::createSoftware(540, 960);
        ASSERT_TRUE(device);
        renderer = std::make_unique<SceneRenderer>(*device, assets.path());
        measure = std::make_unique<TtfTextMeasure>(renderer->texts());
    }
    void TearDown() override {
        // The measure goes first, because it uses the renderer's texts. The check after it makes
        // sure that destroying it also took it out of Engine::textMeasure(), which would otherwise
        // refer to a dead object.
        measure.reset();
        EXPECT_EQ(dynamic_cast<const TtfTextMeasure*>(&Engine::textMeasure()), nullptr);
    }

    // Members are destroyed from the bottom up, so the renderer goes before its device and SDL
    // goes last.
    HeadlessSdl sdl;
    TempFolder assets;
    Engine::Runtime runtime;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<TtfTextMeasure> measure;
};

TEST_F(ShrinkToFit, TheMeasureWrapsAsTheRendererDoes) {
    EXPECT_EQ(&Engine::textMeasure(), measure.get());
    struct Case {
        const char* text;
        int wrap;
    } cases[] = {
        {"Nouvelle partie", 0},
        {"Eine neue Partie beginnen und alle Karten neu verteilen", 300},
        {"Zwei Zeilen\nohne Umbruch", 0},
        {"Ablagestapel", 60}, // one word longer than the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.font = "DejaVuSans";
        style.pixelSize = 32;
        // A wrap width of 0 means no wrapping, so only the line breaks in the text itself count.
        style.wrapWidth = c.wrap;
        const auto* rendered = renderer->texts().render(c.text, style);
        ASSERT_NE(rendered, nullptr);
        const Engine::TextExtent extent =
            measure->measure(c.text, {"DejaVuSans", false, 32}, static_cast<float>(c.wrap));
        // The height must match exactly, as it shows the number of lines: one word wrapped
        // differently could add or remove a whole line.
        EXPECT_EQ(static_cast<int>(extent.height), rendered->height);
        if (c.wrap == 0) {
            // Widths are compared only for unwrapped text, with two pixels of tolerance.
            EXPECT_NEAR(extent.width, rendered->width, 2);
        }
    }
}

TEST_F(ShrinkToFit, ALongLabelIsDrawnSmallerInsideItsRectangle) {
    runtime.scenes().registerScene("Fit", [](Engine::Scene& scene) {
        Engine::GameObject* root = scene.createRoot("Root");
        root->transform().setStretch();
        Engine::GameObject* object = root->addChild("Label");
        // The rectangle is 360 wide and 70 high, the limits that the checks below use.
        object->transform().setFixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 70});
        auto* text = object->addComponent<Engine::Text>();
        text->setText("Neues Spiel mit denselben Karten");
        text->setFontSize(56);
        text->setFont("DejaVuSans");
    });
    runtime.scenes().loadScene("Fit");
    Engine::Text& label = *must(runtime.findObject("Label")).getComponent<Engine::Text>();

    // Without best fit the label keeps its set size of 56, however badly the text fits.
    EXPECT_EQ(Engine::drawnFontSize(label), 56);
    // 20 is the smallest size best fit may choose, so the result must lie from 20 up to below 56.
    label.setBestFit(20);
    const int size = Engine::drawnFontSize(label);
    EXPECT_LT(size, 56);
    EXPECT_GE(size, 20);
    const Engine::TextExtent drawn =
        measure->measure(label.text(), {"DejaVuSans", false, size}, 360);
    EXPECT_LE(drawn.width, 360);
    EXPECT_LE(drawn.height, 70);
    // The next size up would not have fitted: the label is as large as its rectangle allows.
    const Engine::TextExtent larger =
        measure->measure(label.text(), {"DejaVuSans", false, size + 1}, 360);
    // Either limit may be the one that stops growth. If size 30 were chosen, size 31 would have to
    // be wider than 360 or, wrapped at 360, taller than 70.
    EXPECT_TRUE(larger.width > 360 || larger.height > 70);
}

} // namespace

// The text cache opens each face once per pixel size and keeps a bounded number of sizes
// open, and keeps its rendered textures within a budget, never dropping one drawn this frame.

#include "app/window/TextCache.h"

#include "tests/window/WindowTestSupport.h"

using namespace CardoraWindowTest;
using Cardora::App::RenderDevice;
using Cardora::App::TextCache;
using Cardora::App::TextStyle;

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok());
        device = RenderDevice::createSoftware(64, 64);
        ASSERT_TRUE(device);
        texts = std::make_unique<TextCache>(*device, assets.path());
    }
    static TextStyle style(int size, bool bold = false) {
        TextStyle s;
        s.font = "DejaVuSans";
        s.bold = bold;
        s.pixelSize = size;
        return s;
    }

    HeadlessSdl sdl;
    TempFolder assets;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<TextCache> texts;
};

TEST_F(TextCacheTest, AFaceIsOpenedOncePerSizeForEveryTextDrawnOrMeasured) {
    ASSERT_NE(texts->render("Score", style(20)), nullptr);
    ASSERT_NE(texts->render("Moves", style(20)), nullptr);
    texts->measure("Time 00:01", style(20));
    EXPECT_EQ(texts->fontsOpened(), 1u);
    texts->render("Score", style(30));
    texts->render("Score", style(30, true));
    texts->measure("Score", style(30));
    EXPECT_EQ(texts->fontsOpened(), 3u);
    EXPECT_EQ(texts->fontsOpen(), 3u);
}

TEST_F(TextCacheTest, OnlyABoundedNumberOfSizesStayOpenAndTheOnesInUseStay) {
    for (int size = 10; size < 10 + static_cast<int>(TextCache::kMostFonts) + 8; ++size) {
        texts->measure("Shrink to fit", style(size));
        // A ticking clock: a new text at the size it is drawn at, all along.
        texts->render("00:" + std::to_string(size), style(12));
    }
    EXPECT_LE(texts->fontsOpen(), TextCache::kMostFonts);
    const std::size_t opened = texts->fontsOpened();
    texts->render("01:00", style(12));
    EXPECT_EQ(texts->fontsOpened(), opened);
}

TEST_F(TextCacheTest, RenderedTexturesStayWithinTheBudgetButNotAtTheCostOfThisFrame) {
    // Large labels, each about a megabyte; a new one every frame.
    const std::string line(24, 'W');
    std::size_t largest = 0;
    for (int i = 0; i < 40; ++i) {
        const TextCache::Rendered* label = texts->render(line + std::to_string(i), style(120));
        ASSERT_NE(label, nullptr);
        largest = std::max(largest, static_cast<std::size_t>(label->width) * label->height * 4);
        EXPECT_LE(texts->textureBytes(), TextCache::kMostTextureBytes + largest);
        texts->endFrame();
    }
    ASSERT_GT(largest * 40, TextCache::kMostTextureBytes); // the budget was really reached
    EXPECT_LT(texts->size(), 40u);
    // Within one frame nothing drawn is dropped, even past the budget.
    for (int i = 0; i < 12; ++i)
        texts->render(line + "frame" + std::to_string(i), style(120));
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(texts->render(line + "frame" + std::to_string(i), style(120)), nullptr);
    EXPECT_GE(texts->size(), 12u);
}

} // namespace

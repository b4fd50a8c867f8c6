// The canvas a view shows, the frame's fit of a table on it, and the `--window` option's word.

#include "app/script/WindowSizeOption.h"
#include "platform/Runtime.h"
#include "table/TableFrame.h"

#include <gtest/gtest.h>

using Engine::Runtime;
using Engine::Vector2;

namespace {

void expectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CanvasSize, FollowsTheViewsShapeAndNeverShrinksBelowTheDesign) {
    struct Case {
        Vector2 view;
        Vector2 canvas;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}}, // the design itself
        {{540, 960}, {1080, 1920}},   // the design's shape, smaller
        {{1600, 900}, {1920 * 16.0f / 9, 1920}},
        {{1280, 1024}, {2400, 1920}},
        {{1000, 1000}, {1920, 1920}},
        {{1080, 2400}, {1080, 2400}}, // narrower than the design: taller
        {{500, 2000}, {1080, 4320}},
        {{0, 900}, {1080, 1920}}, // an empty view shows the design
        {{1600, -1}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.x << " x " << c.view.y);
        expectNear(Runtime::canvasSizeFor(c.view), c.canvas);
    }
}

TEST(CanvasSize, ARuntimeStartsAtTheDesignAndTellsOnlyRealChanges) {
    Runtime runtime;
    expectNear(runtime.canvasSize(), Runtime::referenceCanvasSize());
    expectNear(Runtime::currentCanvasSize(), Runtime::referenceCanvasSize());
    std::vector<Vector2> told;
    runtime.canvasChanged().addListener([&told](Vector2 canvas) { told.push_back(canvas); });
    runtime.setViewSize({1600, 900});
    runtime.setViewSize({800, 450}); // the same shape: the same canvas
    runtime.setViewSize({1080, 1920});
    ASSERT_EQ(told.size(), 2u);
    expectNear(told[0], {1920 * 16.0f / 9, 1920});
    expectNear(told[1], {1080, 1920});
    expectNear(runtime.viewSize(), {1080, 1920});
}

TEST(TableFit, KeepsTheDesignWhenTallAndFillsTheHeightWhenWide) {
    using Cardora::App::fitTable;
    using Cardora::App::TableArrangement;
    const Engine::Rect content{0, 450, 1080, 1270};

    const auto design = fitTable({1080, 1920}, content);
    EXPECT_EQ(design.arrangement, TableArrangement::Portrait);
    EXPECT_FLOAT_EQ(design.scale, 1);
    expectNear(design.offset, {0, 0});

    // Taller: the design hangs from the top, under the top bar.
    const auto tall = fitTable({1080, 2400}, content);
    EXPECT_EQ(tall.arrangement, TableArrangement::Portrait);
    expectNear(tall.offset, {0, 480});

    // Square-ish shapes where a landscape table would have smaller cards stay portrait.
    EXPECT_EQ(fitTable({1536, 1920}, content).arrangement, TableArrangement::Portrait);

    for (Vector2 canvas : {Vector2{1920 * 16.0f / 9, 1920}, Vector2{2400, 1920}}) {
        SCOPED_TRACE(testing::Message() << canvas.x);
        const auto wide = fitTable(canvas, content);
        ASSERT_EQ(wide.arrangement, TableArrangement::Landscape);
        EXPECT_GT(wide.scale, 1);
        // The content lies whole between the side columns and inside the canvas, centred.
        const Vector2 low = wide.offset + Vector2{content.x, content.y} * wide.scale;
        const Vector2 high = low + Vector2{content.width, content.height} * wide.scale;
        EXPECT_GE(low.x, Cardora::App::kSideColumnWidth - 1e-3f);
        EXPECT_LE(high.x, canvas.x - Cardora::App::kSideColumnWidth + 1e-3f);
        EXPECT_GE(low.y, -1e-3f);
        EXPECT_LE(high.y, canvas.y + 1e-3f);
        EXPECT_NEAR(low.x + high.x, canvas.x, 1e-2f);
    }
    // 16:9 has room to spare at the sides: the height decides the size of the cards.
    const auto wide = fitTable({1920 * 16.0f / 9, 1920}, content);
    EXPECT_NEAR(wide.scale * content.height, 1920 - 2 * Cardora::App::kLandscapeMargin, 1e-2f);
}

TEST(WindowSizeOption, ReadsWholeWidthByHeight) {
    using Cardora::App::readWindowSize;
    ASSERT_TRUE(readWindowSize("1600x900"));
    expectNear(*readWindowSize("1600x900"), {1600, 900});
    expectNear(*readWindowSize("1x16384"), {1, 16384});
    for (const char* bad : {"", "1600", "1600x", "x900", "1600X900", "0x900", "-1600x900",
                            "1600x900x2", " 1600x900", "1600.5x900", "16385x900"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readWindowSize(bad));
    }
}

} // namespace

// The letterboxed canvas: where it lands in windows of several shapes, and that the camera
// maps screen pixels to the world and back exactly.

#include "app/window/Letterbox.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

using Cardora::App::placeCanvas;
using Engine::Vector2;

namespace {

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(Letterbox, FitsTheCanvasAndCentresItBetweenBars) {
    struct Case {
        int width, height;
        float scale;
        Vector2 offset; // screen position of the canvas's bottom-left corner
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, {0, 0}},  // exact
        {540, 960, 0.5f, {0, 0}},    // same shape, smaller
        {1080, 960, 0.5f, {270, 0}}, // wide: bars left and right
        {540, 1200, 0.5f, {0, 120}}, // tall: bars above and below
        {1920, 1080, 0.5625f, {656.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto placement =
            placeCanvas(c.width, c.height, Engine::Runtime::referenceCanvasSize());
        EXPECT_NEAR(placement.camera.scale, c.scale, 1e-5f);
        expectNear(placement.camera.offset, c.offset);
        // Corners of the canvas land on the viewport's corners, y flipped for the renderer.
        expectNear(placement.worldToPixel({0, 0}),
                   {placement.viewport.x, placement.viewport.y + placement.viewport.height});
        expectNear(placement.worldToPixel({1080, 1920}),
                   {placement.viewport.x + placement.viewport.width, placement.viewport.y});
        for (Vector2 world :
             {Vector2{0, 0}, Vector2{540, 960}, Vector2{1080, 1920}, Vector2{17, 1201}}) {
            expectNear(placement.camera.screenToWorld(placement.camera.worldToScreen(world)),
                       world);
            const Engine::Affine2D m = placement.worldToPixelTransform();
            expectNear(m.apply(world), placement.worldToPixel(world));
        }
    }
}

TEST(Letterbox, AnEmptyWindowStillGivesAUsableCamera) {
    const auto placement = placeCanvas(0, 0);
    EXPECT_GT(placement.camera.scale, 0);
    const Vector2 world = placement.camera.screenToWorld({0, 0});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

TEST(Letterbox, OpensAWideWindowThatFitsTheDisplay) {
    expectNear(Cardora::App::initialWindowSize(0, 0), {1280, 800});
    expectNear(Cardora::App::initialWindowSize(3840, 2160), {1280, 800});
    const Vector2 small = Cardora::App::initialWindowSize(1024, 768);
    EXPECT_LE(small.y, 768 * 0.85f);
    EXPECT_LE(small.x, 1024 * 0.9f);
    EXPECT_NEAR(small.x / small.y, 1.6f, 0.01f);
    // A portrait display (a turned monitor) still gets the whole window on screen.
    const Vector2 turned = Cardora::App::initialWindowSize(1080, 1920);
    EXPECT_LE(turned.x, 1080 * 0.9f);
}

} // namespace

namespace {

TEST(Letterbox, TheCanvasOfTheWindowsOwnShapeFillsItAndMapsThePointerBothWays) {
    struct Case {
        int width, height;
        Vector2 canvas;
    };
    const Case cases[] = {
        {1600, 900, {1920 * 16.0f / 9, 1920}}, // wide
        {1280, 1024, {2400, 1920}},
        {600, 1400, {1080, 2520}}, // tall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto placement = placeCanvas(c.width, c.height);
        // No bars: the viewport is the whole output.
        EXPECT_NEAR(placement.viewport.x, 0, 1e-2f);
        EXPECT_NEAR(placement.viewport.y, 0, 1e-2f);
        EXPECT_NEAR(placement.viewport.width, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(placement.viewport.height, static_cast<float>(c.height), 1e-2f);
        // The output's corners are the canvas's corners.
        expectNear(placement.camera.screenToWorld({0, 0}), {0, 0});
        const Vector2 top = placement.camera.screenToWorld(
            {static_cast<float>(c.width), static_cast<float>(c.height)});
        EXPECT_NEAR(top.x, c.canvas.x, 0.05f);
        EXPECT_NEAR(top.y, c.canvas.y, 0.05f);
        for (Vector2 screen :
             {Vector2{0, 0}, Vector2{17, 301},
              Vector2{static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 3}})
            expectNear(placement.camera.worldToScreen(placement.camera.screenToWorld(screen)),
                       screen);
    }
}

} // namespace

#pragma once

// Where the canvas sits in a window: scaled uniformly to fit and centred. The canvas follows
// the window's shape (Runtime::canvasSizeFor), so it fills the window; a canvas of another
// shape gets bars on the two sides that are left over. The camera maps screen pixels (origin at the
// bottom-left of the drawable area, y up) to world units and back, so the pointer lands
// exactly on what was drawn under it.

#include "platform/Input.h"
#include "platform/Math.h"

namespace Cardora::App {

struct CanvasPlacement {
    Engine::Camera camera;
    // The canvas area in the renderer's pixels (origin top-left, y down), for clipping.
    Engine::Rect viewport;
    int outputWidth = 1;
    int outputHeight = 1;

    // World units to renderer pixels (origin top-left, y down).
    Engine::Vector2 worldToPixel(Engine::Vector2 world) const {
        Engine::Vector2 screen = camera.worldToScreen(world);
        return {screen.x, static_cast<float>(outputHeight) - screen.y};
    }
    // Renderer pixels (origin top-left) to screen pixels (origin bottom-left).
    Engine::Vector2 pixelToScreen(Engine::Vector2 pixel) const {
        return {pixel.x, static_cast<float>(outputHeight) - pixel.y};
    }
    // The affine map from world units to renderer pixels.
    Engine::Affine2D worldToPixelTransform() const;
};

// Fits a canvas of `canvas` world units into an output of this many pixels. Empty outputs (a
// minimised window) count as one pixel so the camera never divides by zero.
CanvasPlacement placeCanvas(int outputWidth, int outputHeight, Engine::Vector2 canvas);
// Fits the canvas that follows the output's own shape: it fills the output, no bars.
CanvasPlacement placeCanvas(int outputWidth, int outputHeight);

// The window size to open: a wide 16:10 window, 1280 x 800 unless the display (its size in
// pixels, 0 when unknown) is too small for that to fit comfortably.
Engine::Vector2 initialWindowSize(int displayWidth, int displayHeight);

} // namespace Cardora::App

#pragma once

// Where the portrait reference canvas sits in a window: scaled uniformly to fit, centred, with
// bars on the two sides that are left over. The camera maps screen pixels (origin at the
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

// Fits the reference canvas into an output of this many pixels. Empty outputs (a minimised
// window) count as one pixel so the camera never divides by zero.
CanvasPlacement placeCanvas(int outputWidth, int outputHeight);

// The window size to open: the reference canvas's aspect, as tall as fits comfortably on a
// display of `displayHeight` pixels (0 when unknown), never taller than half the canvas.
Engine::Vector2 initialWindowSize(int displayHeight);

} // namespace Cardora::App

#include "app/window/Letterbox.h"

#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Cardora::App {

Engine::Affine2D CanvasPlacement::worldToPixelTransform() const {
    // pixel.x = world.x * s + ox;  pixel.y = H - (world.y * s + oy)
    float s = camera.scale;
    return {s, 0, 0, -s, camera.offset.x, static_cast<float>(outputHeight) - camera.offset.y};
}

CanvasPlacement placeCanvas(int outputWidth, int outputHeight) {
    const Engine::Vector2 output{static_cast<float>(std::max(1, outputWidth)),
                                 static_cast<float>(std::max(1, outputHeight))};
    return placeCanvas(outputWidth, outputHeight, Engine::Runtime::canvasSizeFor(output));
}

CanvasPlacement placeCanvas(int outputWidth, int outputHeight, Engine::Vector2 canvas) {
    CanvasPlacement placement;
    placement.outputWidth = std::max(1, outputWidth);
    placement.outputHeight = std::max(1, outputHeight);
    const auto width = static_cast<float>(placement.outputWidth);
    const auto height = static_cast<float>(placement.outputHeight);
    const float scale = std::min(width / canvas.x, height / canvas.y);
    const Engine::Vector2 drawn = canvas * scale;
    placement.camera.scale = scale;
    placement.camera.offset = {(width - drawn.x) / 2, (height - drawn.y) / 2};
    placement.viewport = {placement.camera.offset.x, height - placement.camera.offset.y - drawn.y,
                          drawn.x, drawn.y};
    return placement;
}

Engine::Vector2 initialWindowSize(int displayWidth, int displayHeight) {
    // A desktop game opens wide, 16:10, the shape most desktop displays are close to; the
    // table lays itself out for whatever shape the player then gives the window.
    constexpr float kAspect = 16.0f / 10.0f;
    float height = 800;
    if (displayHeight > 0) // leave room for the desktop's panels and the title bar
        height = std::min(height, std::floor(static_cast<float>(displayHeight) * 0.85f));
    if (displayWidth > 0)
        height = std::min(height, std::floor(static_cast<float>(displayWidth) * 0.9f / kAspect));
    height = std::max(height, 240.0f);
    return {std::floor(height * kAspect), height};
}

} // namespace Cardora::App

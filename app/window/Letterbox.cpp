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
    const Engine::Vector2 canvas = Engine::Runtime::referenceCanvasSize();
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

Engine::Vector2 initialWindowSize(int displayHeight) {
    const Engine::Vector2 canvas = Engine::Runtime::referenceCanvasSize();
    float height = canvas.y / 2;
    if (displayHeight > 0) // leave room for the desktop's panels and the title bar
        height = std::min(height, std::floor(static_cast<float>(displayHeight) * 0.85f));
    height = std::max(height, 240.0f);
    return {std::round(height * canvas.x / canvas.y), height};
}

} // namespace Cardora::App

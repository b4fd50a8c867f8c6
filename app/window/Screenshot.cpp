/*
 * Reads the renderer's output back into a surface the caller owns, and separately encodes a
 * surface to disk. SDL and SDL_image failures are logged and come back as null or false.
 */
#include "app/window/Screenshot.h"

#include "platform/Log.h"

#include <SDL_image.h>
#include <string>
#include <system_error>

namespace Cardora::App {

SurfacePtr readFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Engine::Log::error(std::string("Could not read the frame size: ") + SDL_GetError());
        return nullptr;
    }
    // The surface and the read below must name the same pixel format, since SDL writes straight
    // into this memory using its pitch.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The null test comes first so pixels is not reached through a failed allocation; on a failed
    // read the SurfacePtr frees the surface.
    if (!surface || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) != 0) {
        Engine::Log::error(std::string("Could not read the frame: ") + SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool saveScreenshot(SDL_Surface& surface, const std::filesystem::path& file) {
    // With an error code create_directories reports failure without throwing; a folder that could
    // not be made then surfaces as a failed write below.
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // A ".jpg" file is a JPEG, small enough for the documentation; anything else a PNG.
    const std::string extension = file.extension().string();
    // The comparison is case-sensitive: "a.jpg" becomes a JPEG, "a.JPG" a PNG.
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    constexpr int kJpegQuality = 88;
    const int failed = jpeg ? IMG_SaveJPG(&surface, file.c_str(), kJpegQuality)
                            : IMG_SavePNG(&surface, file.c_str());
    if (failed != 0) {
        Engine::Log::error("Could not write the screenshot " + file.string() + ": " +
                           IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Cardora::App

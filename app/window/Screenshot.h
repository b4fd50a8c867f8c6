#pragma once

// Reading back what was drawn, and writing it as a PNG (or a JPEG for a ".jpg" file).

#include <SDL.h>
#include <filesystem>
#include <memory>

namespace Cardora::App {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The renderer's current frame (before it is presented) as an ARGB8888 surface; null, logged,
// when it cannot be read.
SurfacePtr readFrame(SDL_Renderer* renderer);

// Writes the surface as a PNG, or as a JPEG when the file ends in ".jpg" or ".jpeg", creating
// the folder; false (logged) on failure.
bool saveScreenshot(SDL_Surface& surface, const std::filesystem::path& file);

} // namespace Cardora::App

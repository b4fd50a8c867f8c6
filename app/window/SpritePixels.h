#pragma once

// Reading a picture file into straight-alpha RGBA pixels with SDL_image. Safe to call from
// several threads at once, each with its own file.

#include "app/window/MipChain.h"

#include <filesystem>
#include <string>

namespace Cardora::App {

// The picture's pixels; empty (with the reason in `error`, when given) when the file is
// missing or cannot be read.
PixelImage readPicture(const std::filesystem::path& file, std::string* error = nullptr);

// True when no pixel is transparent or translucent.
bool allPixelsOpaque(const PixelImage& image);

} // namespace Cardora::App

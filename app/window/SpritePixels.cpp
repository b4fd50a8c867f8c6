/*
 * Decodes a picture file into tightly packed RGBA bytes and scans such pixels for alpha below 255.
 */
#include "app/window/SpritePixels.h"

#include <SDL_image.h>
#include <cstring>

namespace Cardora::App {

PixelImage readPicture(const std::filesystem::path& file, std::string* error) {
    PixelImage image;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        if (error)
            *error = IMG_GetError();
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        if (error)
            *error = SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    // Surface rows may be padded, so the pitch can exceed the row's own bytes; copying row by row
    // drops the padding. With a width of 3, row 1 starts at byte 12 here whatever the pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[rowBytes * static_cast<std::size_t>(y)],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    return image;
}

bool allPixelsOpaque(const PixelImage& image) {
    // Alpha is the fourth byte of a pixel, so a 2x1 picture is checked at bytes 3 and 7. An image
    // without pixels counts as opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0xff)
            return false;
    return true;
}

} // namespace Cardora::App

#include "app/window/SpriteTexture.h"

#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace Cardora::App {

SpriteTexture::SpriteTexture(SDL_Renderer* renderer, std::weak_ptr<void> lifetime,
                             SDL_Texture* picture, OwnedTexture::Opacity opacity,
                             std::vector<PixelImage> smallerLevels)
    : _renderer(renderer), _lifetime(lifetime), _picture(picture, lifetime, opacity) {
    LevelSize full;
    if (picture)
        SDL_QueryTexture(picture, nullptr, nullptr, &full.width, &full.height);
    _sizes.push_back(full);
    _smaller.reserve(smallerLevels.size());
    for (PixelImage& level : smallerLevels) {
        _sizes.push_back({level.width, level.height});
        _smaller.push_back({std::move(level), nullptr});
    }
}

SpriteTexture::Level SpriteTexture::forDrawnSize(float drawnWidth, float drawnHeight) {
    const std::size_t index = chooseLevel(_sizes, drawnWidth, drawnHeight);
    const Level full{_picture.get(), 1, 1};
    if (index == 0 || !full.texture)
        return full;
    Smaller& level = _smaller[index - 1];
    if (!level.texture) {
        if (level.pixels.empty())
            return full; // tried before and failed
        SDL_Texture* made = textureFromPixels(_renderer, level.pixels);
        level.pixels = {};
        if (!made) {
            Engine::Log::error(std::string("A smaller copy of a sprite could not be made: ") +
                               SDL_GetError());
            return full;
        }
        level.texture = std::make_unique<OwnedTexture>(made, _lifetime);
    }
    const LevelSize size = _sizes[index];
    return {level.texture->get(),
            static_cast<float>(size.width) / static_cast<float>(std::max(1, _sizes[0].width)),
            static_cast<float>(size.height) / static_cast<float>(std::max(1, _sizes[0].height))};
}

std::size_t SpriteTexture::texturesMade() const {
    const auto made = std::count_if(_smaller.begin(), _smaller.end(),
                                    [](const Smaller& level) { return level.texture != nullptr; });
    return static_cast<std::size_t>(made) + (_picture.get() ? 1 : 0);
}

SDL_Texture* textureFromPixels(SDL_Renderer* renderer, const PixelImage& pixels) {
    if (pixels.empty())
        return nullptr;
    // The surface only borrows the pixels for the upload.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace Cardora::App

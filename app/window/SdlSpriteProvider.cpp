#include "app/window/SdlSpriteProvider.h"

#include "platform/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace Cardora::App {
namespace {

// More levels than any picture halves into before reaching the smallest side.
constexpr int kUnlimitedLevels = 32;

// The picture as straight-alpha RGBA bytes, whatever format the file had.
PixelImage pixelsOf(SDL_Surface* surface) {
    PixelImage image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return image;
    image.width = rgba->w;
    image.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[rowBytes * static_cast<std::size_t>(y)],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    return image;
}

bool allPixelsOpaque(const PixelImage& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0xff)
            return false;
    return true;
}

} // namespace

SdlSpriteProvider::SdlSpriteProvider(RenderDevice& device, std::filesystem::path assets)
    : _renderer(device.renderer()), _lifetime(device.lifetime()), _assets(std::move(assets)) {}

Engine::SpriteRef SdlSpriteProvider::load(const std::string& path) {
    if (_lifetime.expired())
        return nullptr;
    const std::filesystem::path file = _assets / (path + ".png");
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Engine::Log::warning("Sprite not found: " + path);
        return nullptr;
    }
    PixelImage picture = pixelsOf(surface);
    SDL_FreeSurface(surface);
    if (picture.empty()) {
        Engine::Log::error("Sprite '" + path + "' could not be read: " + SDL_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    sprite->width = picture.width;
    sprite->height = picture.height;
    Engine::readSliceBorders(_assets / (path + ".slice"), *sprite);

    const auto opacity = allPixelsOpaque(picture) ? OwnedTexture::Opacity::Opaque
                                                  : OwnedTexture::Opacity::Translucent;
    const float borders[] = {sprite->borderLeft, sprite->borderBottom, sprite->borderRight,
                             sprite->borderTop};
    const bool sliced =
        std::any_of(std::begin(borders), std::end(borders), [](float b) { return b > 0; });
    const int maxLevels =
        sliced ? exactLevelLimit(picture.width, picture.height, borders) : kUnlimitedLevels;
    std::vector<PixelImage> smaller = buildMipChain(picture, maxLevels);
    if (opacity == OwnedTexture::Opacity::Translucent)
        bleedIntoTransparent(picture);
    SDL_Texture* texture = textureFromPixels(_renderer, picture);
    if (!texture) {
        Engine::Log::error("Sprite '" + path + "' could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    sprite->texture =
        std::make_shared<SpriteTexture>(_renderer, _lifetime, texture, opacity, std::move(smaller));
    return sprite;
}

SpriteTexture* spriteTextureOf(const Engine::Sprite& sprite) {
    // Only this folder's providers put textures into sprites, always as SpriteTexture.
    return static_cast<SpriteTexture*>(sprite.texture.get());
}

SDL_Texture* textureOf(const Engine::Sprite& sprite) {
    const SpriteTexture* textures = spriteTextureOf(sprite);
    return textures ? textures->picture() : nullptr;
}

SpriteTexture::Level textureFor(const Engine::Sprite& sprite, float drawnWidth, float drawnHeight) {
    SpriteTexture* textures = spriteTextureOf(sprite);
    return textures ? textures->forDrawnSize(drawnWidth, drawnHeight) : SpriteTexture::Level{};
}

bool isOpaque(const Engine::Sprite& sprite) {
    const SpriteTexture* textures = spriteTextureOf(sprite);
    return textures && textures->opaque();
}

Engine::SpriteRef makeTextureSprite(RenderDevice& device, SDL_Texture* texture,
                                    const std::string& path) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    SDL_QueryTexture(texture, nullptr, nullptr, &sprite->width, &sprite->height);
    sprite->texture = std::make_shared<SpriteTexture>(device.renderer(), device.lifetime(), texture,
                                                      OwnedTexture::Opacity::Translucent);
    return sprite;
}

} // namespace Cardora::App

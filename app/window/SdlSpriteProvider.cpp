#include "app/window/SdlSpriteProvider.h"

#include "platform/Log.h"

#include <SDL_image.h>

namespace Cardora::App {
namespace {

bool allPixelsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask)
        return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    const auto opacity = allPixelsOpaque(surface) ? OwnedTexture::Opacity::Opaque
                                                  : OwnedTexture::Opacity::Translucent;
    SDL_FreeSurface(surface);
    if (!texture) {
        Engine::Log::error("Sprite '" + path + "' could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    sprite->width = width;
    sprite->height = height;
    Engine::readSliceBorders(_assets / (path + ".slice"), *sprite);
    sprite->texture = std::make_shared<OwnedTexture>(texture, _lifetime, opacity);
    return sprite;
}

SDL_Texture* textureOf(const Engine::Sprite& sprite) {
    // Only this folder's providers put textures into sprites, always as OwnedTexture.
    auto* owned = static_cast<const OwnedTexture*>(sprite.texture.get());
    return owned ? owned->get() : nullptr;
}

bool isOpaque(const Engine::Sprite& sprite) {
    auto* owned = static_cast<const OwnedTexture*>(sprite.texture.get());
    return owned && owned->opaque();
}

Engine::SpriteRef makeTextureSprite(RenderDevice& device, SDL_Texture* texture,
                                    const std::string& path) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->path = path;
    SDL_QueryTexture(texture, nullptr, nullptr, &sprite->width, &sprite->height);
    sprite->texture = std::make_shared<OwnedTexture>(texture, device.lifetime());
    return sprite;
}

} // namespace Cardora::App

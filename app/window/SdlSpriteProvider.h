#pragma once

// Sprites for the window: "<assets>/<path>.png" loaded with SDL_image into a texture of one
// renderer, with the smaller levels of its mip chain (see SpriteTexture) for drawing it small.
// A missing or unreadable file is a null sprite (logged once, since the resource cache
// remembers it). The sprite's width and height stay those of the picture.
//
// Nine-slice borders come from an optional text file beside the picture,
// "<assets>/<path>.slice", holding four numbers in pixels: left, bottom, right, top. A sliced
// picture's chain stops where its size or borders would stop being whole pixels.

#include "app/window/RenderDevice.h"
#include "app/window/SpriteTexture.h"
#include "platform/Resources.h"

#include <filesystem>

namespace Cardora::App {

class SdlSpriteProvider : public Engine::SpriteProvider {
public:
    SdlSpriteProvider(RenderDevice& device, std::filesystem::path assets);
    Engine::SpriteRef load(const std::string& path) override;

private:
    SDL_Renderer* _renderer;
    std::weak_ptr<void> _lifetime;
    std::filesystem::path _assets;
};

// The textures of a sprite made by SdlSpriteProvider or makeTextureSprite; null for headless
// sprites.
SpriteTexture* spriteTextureOf(const Engine::Sprite& sprite);
// The full-size texture of a sprite made by SdlSpriteProvider; null for sprites without one
// (headless sprites) or whose renderer is gone.
SDL_Texture* textureOf(const Engine::Sprite& sprite);
// The texture to draw the sprite with over `drawnWidth` x `drawnHeight` pixels: the level of
// its chain closest to that size and not smaller. A null texture for sprites without one.
SpriteTexture::Level textureFor(const Engine::Sprite& sprite, float drawnWidth, float drawnHeight);
// True when the sprite's picture has no transparent or translucent pixel.
bool isOpaque(const Engine::Sprite& sprite);

// Makes a sprite around a texture (made by the caller on this device); for pictures the
// window draws itself, such as the particle fallback.
Engine::SpriteRef makeTextureSprite(RenderDevice& device, SDL_Texture* texture,
                                    const std::string& path);

} // namespace Cardora::App

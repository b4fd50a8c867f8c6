#pragma once

// Sprites for the window: "<assets>/<path>.png" loaded with SDL_image into a texture of one
// renderer. A missing or unreadable file is a null sprite (logged once, since the resource
// cache remembers it).
//
// Nine-slice borders come from an optional text file beside the picture,
// "<assets>/<path>.slice", holding four numbers in pixels: left, bottom, right, top.

#include "app/window/RenderDevice.h"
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

// The texture of a sprite made by SdlSpriteProvider; null for sprites without one (headless
// sprites) or whose renderer is gone.
SDL_Texture* textureOf(const Engine::Sprite& sprite);
// True when the sprite's picture has no transparent or translucent pixel.
bool isOpaque(const Engine::Sprite& sprite);

// Makes a sprite around a texture (made by the caller on this device); for pictures the
// window draws itself, such as the particle fallback.
Engine::SpriteRef makeTextureSprite(RenderDevice& device, SDL_Texture* texture,
                                    const std::string& path);

} // namespace Cardora::App

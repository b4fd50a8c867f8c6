#pragma once

// Sprites for the window: "<assets>/<path>.png" read with SDL_image and drawn through the
// textures of one renderer (see SpriteTexture). The picture becomes a texture at once; the
// smaller levels of its mip chain only when drawn. Card art (every folder under
// "Sprites/Cards/") is drawn from its folder's atlas instead (see CardAtlas), read when first
// drawn. A missing or unreadable file is a null sprite (logged once, since the resource cache
// remembers it). The sprite's width and height stay those of the picture.
//
// Nine-slice borders come from an optional text file beside the picture,
// "<assets>/<path>.slice", holding four numbers in pixels: left, bottom, right, top. A sliced
// picture's chain stops where its size or borders would stop being whole pixels.

#include "app/window/CardAtlas.h"
#include "app/window/RenderDevice.h"
#include "app/window/SpriteTexture.h"
#include "platform/Resources.h"

#include <filesystem>
#include <map>
#include <set>

namespace Cardora::App {

class SdlSpriteProvider : public Engine::SpriteProvider {
public:
    // Folders below this one hold card art, drawn from atlases.
    static constexpr const char* kCardFolder = "Sprites/Cards";

    SdlSpriteProvider(RenderDevice& device, std::filesystem::path assets);
    Engine::SpriteRef load(const std::string& path) override;

private:
    Engine::SpriteRef loadCard(const std::string& path);
    Engine::SpriteRef loadPicture(const std::string& path);

    RenderDevice* _device;
    std::weak_ptr<void> _lifetime;
    std::filesystem::path _assets;
    // Kept while a sprite of theirs lives.
    std::map<std::string, std::weak_ptr<CardAtlas>> _atlases;
    std::set<std::string> _withoutCards; // folders looked at that hold no pictures
};

// The textures of a sprite made by SdlSpriteProvider or makeTextureSprite; null for headless
// sprites.
SpriteTexture* spriteTextureOf(const Engine::Sprite& sprite);
// True when the sprite has a picture of this window's (made by SdlSpriteProvider or
// makeTextureSprite, with its renderer still there), whether or not a texture is made yet.
bool hasPicture(const Engine::Sprite& sprite);
// The full-size texture of a sprite, when it is one right now; null for sprites without one
// (headless sprites, card art drawn from an atlas) or whose renderer is gone.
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

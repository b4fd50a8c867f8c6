#pragma once

// An SDL renderer and the token that tells textures whether it still exists. SDL frees every
// texture of a renderer when the renderer goes, so a texture that outlives it (a sprite still
// held by a scene after the window closed) must neither be drawn nor destroyed again.

#include "app/window/DrawnTextures.h"

#include <SDL.h>
#include <memory>

namespace Cardora::App {

class RenderDevice {
public:
    // Takes ownership of the renderer (and of the surface it draws into, when given).
    explicit RenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface = nullptr);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // A renderer that draws into a surface of its own, without any window: for tests,
    // benchmarks and pictures made off screen. Null (logged) when SDL cannot make one.
    static std::unique_ptr<RenderDevice> createSoftware(int width, int height);

    SDL_Renderer* renderer() const { return _renderer; }
    // The surface drawn into, for software devices; null for window renderers.
    SDL_Surface* surface() const { return _surface; }
    std::weak_ptr<void> lifetime() const { return _lifetime; }
    // The size of the drawable area in pixels.
    void outputSize(int& width, int& height) const;
    // The frames drawn on this device and the sprite textures that follow them; shared, so a
    // sprite that outlives the device can still leave it.
    const std::shared_ptr<DrawnTextures>& drawnTextures() const { return _drawn; }

private:
    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    std::shared_ptr<void> _lifetime;
    std::shared_ptr<DrawnTextures> _drawn = std::make_shared<DrawnTextures>();
};

// A texture that belongs to a RenderDevice. It is destroyed with its last owner, unless the
// renderer went first (then SDL has already freed it).
class OwnedTexture {
public:
    enum class Opacity { Translucent, Opaque };

    OwnedTexture(SDL_Texture* texture, std::weak_ptr<void> rendererLifetime,
                 Opacity opacity = Opacity::Translucent)
        : _texture(texture), _renderer(std::move(rendererLifetime)), _opacity(opacity) {}
    ~OwnedTexture();
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    // The texture, or null once its renderer is gone.
    SDL_Texture* get() const { return _renderer.expired() ? nullptr : _texture; }
    // Every pixel fully opaque: drawn untinted, it needs no blending (much cheaper in the
    // software renderer, which draws a whole screen of table background each frame).
    bool opaque() const { return _opacity == Opacity::Opaque; }

private:
    SDL_Texture* _texture;
    std::weak_ptr<void> _renderer;
    Opacity _opacity;
};

} // namespace Cardora::App

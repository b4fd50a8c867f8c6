/*
 * Manages the life of an SDL renderer, the surface it may draw into, and the textures made for it.
 * The device holds a shared token and hands out weak references to it; a texture checks its
 * reference before destroying itself.
 */
#include "app/window/RenderDevice.h"

#include "platform/Log.h"

#include <string>

namespace Cardora::App {

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : _renderer(renderer), _surface(ownedSurface), _lifetime(std::make_shared<char>(0)) {}

RenderDevice::~RenderDevice() {
    _lifetime.reset(); // from here on textures know their renderer is gone
    // The renderer goes before the surface because a software renderer draws into that surface.
    SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

std::unique_ptr<RenderDevice> RenderDevice::createSoftware(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Engine::Log::error(std::string("Could not make a drawing surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Engine::Log::error(std::string("Could not make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<RenderDevice>(renderer, surface);
}

void RenderDevice::outputSize(int& width, int& height) const {
    // On failure the size is 0 x 0, which placeCanvas counts as one pixel.
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0)
        width = height = 0;
}

OwnedTexture::~OwnedTexture() {
    if (!_renderer.expired())
        SDL_DestroyTexture(_texture);
}

} // namespace Cardora::App

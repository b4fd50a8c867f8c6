/*
 * Opens a window, puts a renderer on it and owns both until destruction. The window is made first
 * and the renderer second, and a failure at either step returns null, so an SdlWindow that exists
 * started with both.
 */
#include "app/window/SdlWindow.h"

#include "platform/Log.h"

namespace Cardora::App {

std::unique_ptr<SdlWindow> SdlWindow::open(const Settings& settings) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        Engine::Log::error(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 rendererFlags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer && settings.vsync) // some drivers refuse vsync; run paced by the loop instead
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Engine::Log::error(std::string("Could not make a renderer: ") + SDL_GetError());
        // No SdlWindow owns the window yet, so it has to be destroyed by hand here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The renderer may not have the vsync that was asked for, so the flag is read back from it; a
    // failed query counts as no vsync.
    SDL_RendererInfo info{};
    bool vsync =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, std::make_unique<RenderDevice>(renderer), vsync));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<RenderDevice> device, bool vsync)
    : _window(window), _device(std::move(device)), _vsync(vsync) {}

SdlWindow::~SdlWindow() {
    // Members are destroyed only after this body ends, so without the reset the window would go
    // first.
    _device.reset(); // the renderer goes before its window
    SDL_DestroyWindow(_window);
}

void SdlWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

bool SdlWindow::isFullscreen() const {
    // The desktop flag includes the plain full-screen bit, so the test holds for either kind of
    // full screen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::toggleFullscreen() {
    const Uint32 flags = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window, flags) != 0) {
        Engine::Log::warning(std::string("Could not switch full screen: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Cardora::App

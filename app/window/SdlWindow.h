#pragma once

// The game's window and its renderer.

#include "app/window/RenderDevice.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace Cardora::App {

class SdlWindow {
public:
    struct Settings {
        std::string title = "Cardora";
        int width = 540;
        int height = 960;
        bool resizable = true;
        bool vsync = true;
    };

    // Null (logged) when the window or its renderer cannot be made.
    static std::unique_ptr<SdlWindow> open(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    RenderDevice& device() { return *_device; }
    bool hasVsync() const { return _vsync; }
    // The window's size in its own coordinates (what mouse events use).
    void windowSize(int& width, int& height) const;
    // Switches between the window and the whole desktop (no change of display mode, so the
    // switch is quick); the new size reaches the loop as a resize. False when refused.
    bool toggleFullscreen();
    bool isFullscreen() const;

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<RenderDevice> device, bool vsync);

    SDL_Window* _window;
    std::unique_ptr<RenderDevice> _device;
    bool _vsync;
};

} // namespace Cardora::App

#pragma once

// The game in a real window. The caller creates the runtime, registers the scenes and sets
// the data and assets folders; runWindowApp opens a resizable window titled "Cardora", gives
// the engine pictures (SDL_image), sound (SDL_mixer) and input (mouse, touch, keys), loads the
// first scene and runs frames until the game quits or the window is closed. On the way out
// every component hears the quit and the preferences are saved; the runtime is left with its
// headless sprite provider and silent sound again, so it can be destroyed after SDL is gone.
//
// With a screenshot file set, nothing is shown or heard: SDL runs offscreen with the software
// renderer and the dummy sound device, frames of 1/60 s run for screenshotAfterSeconds, and
// the frame is written as a PNG of the full reference canvas (1080 × 1920).
//
// Usage (in main):
//     Cardora::App::WindowOptions options;
//     options.firstScene = "LogoScene";
//     options.assetsDir = assets;
//     return Cardora::App::runWindowApp(runtime, options);

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
}

namespace Cardora::App {

struct WindowOptions {
    std::string firstScene;
    std::filesystem::path dataDir;   // where the caller keeps saved data; the window writes none
    std::filesystem::path assetsDir; // sprites, fonts; the application's assets path when empty
    std::optional<std::filesystem::path> screenshotFile;
    double screenshotAfterSeconds = 1.0;
    // Run once the first scene is loaded and before the screenshot's frames (a driver script
    // that opens a window or an ad, say); none: the screenshot shows the scene as it starts.
    std::function<void(Engine::Runtime&)> beforeScreenshot;
    bool development = false; // also shows the frame rate in the title bar
};

// Runs the game; answers the process exit code: the game's own (Application::quit), 0 when
// the window was closed or the screenshot written, 1 when the window, the first scene or the
// screenshot could not be made.
int runWindowApp(Engine::Runtime& runtime, const WindowOptions& options);

} // namespace Cardora::App

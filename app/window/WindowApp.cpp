#include "app/window/WindowApp.h"

#include "app/window/EventTranslator.h"
#include "app/window/FrameSignature.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlSession.h"
#include "app/window/SdlSoundBackend.h"
#include "app/window/SdlSpriteProvider.h"
#include "app/window/SdlWindow.h"
#include "app/window/TtfTextMeasure.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Cardora::App {
namespace {

constexpr double kMaxFrameSeconds = 0.1; // a stall (a dragged window) is not replayed in full
constexpr double kScreenshotStep = 1.0 / 60.0;
constexpr int kUnpacedFrameRate = 60; // without vsync and without a target of the game's
constexpr int kMinimisedFrameRate = 20;
// An idle window waits for events and runs a frame this often, so timers (the clock's label)
// still tick; a third of a second without anything new comes first, so an animation that
// holds still for a frame or two is not slowed down.
constexpr double kRestSeconds = 0.1;
constexpr int kQuietFramesBeforeRest = 20;
constexpr float kDragThreshold = 10; // pixels at 96 dpi

// Gives the runtime the window's pictures and sound for as long as it lives, then puts the
// headless ones back: the scenes may outlive the window, and their sprites and clips must not
// reach SDL after it has gone.
class EngineHookup {
public:
    EngineHookup(Engine::Runtime& runtime, RenderDevice& device, std::filesystem::path assets,
                 bool audio)
        : _runtime(runtime), _assets(std::move(assets)) {
        _runtime.resources().setSpriteProvider(
            std::make_unique<SdlSpriteProvider>(device, _assets));
        if (audio)
            if (auto backend = SdlSoundBackend::open())
                _runtime.sound().setBackend(std::move(backend));
        // The desktop's own handler opens web addresses (the opener accepts only http(s)).
        Engine::UrlOpener::setHandler(
            [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    }
    ~EngineHookup() {
        Engine::UrlOpener::setHandler({});
        _runtime.sound().setBackend(std::make_unique<Engine::SilentSoundBackend>());
        _runtime.resources().setSpriteProvider(
            std::make_unique<Engine::HeadlessSpriteProvider>(_assets));
    }
    EngineHookup(const EngineHookup&) = delete;
    EngineHookup& operator=(const EngineHookup&) = delete;

private:
    Engine::Runtime& _runtime;
    std::filesystem::path _assets;
};

class WindowLoop {
public:
    WindowLoop(Engine::Runtime& runtime, SdlWindow& window, SceneRenderer& renderer,
               bool development)
        : _runtime(runtime), _window(window), _renderer(renderer), _input(runtime.input()),
          _development(development) {}

    // Runs until the game quits or the window closes; answers the exit code.
    int run();
    // Points input and the camera at the window's current size.
    void updateGeometry();

private:
    void handle(const SDL_Event& event);
    void setPaused(bool paused);
    // Waits until the next frame is due; an event ends the wait at once.
    void pace(Uint64 frameStart, bool presented);
    void showFrameRate(Uint64 now);
    // Logs the first frame presented of a scene that becomes the active one in place of
    // another: the moment a player can see and use it.
    void noteFirstFrame();

    Engine::Runtime& _runtime;
    SdlWindow& _window;
    SceneRenderer& _renderer;
    EventTranslator _input;
    bool _development;
    bool _closed = false;
    bool _paused = false;
    bool _minimised = false;
    bool _wake = false;    // an event since the last frame that may change the picture
    bool _resting = false; // the last wait was an idle rest
    int _quietFrames = 0;  // frames in a row that had nothing new to show
    int _outputWidth = 0, _outputHeight = 0;
    Uint64 _frequency = SDL_GetPerformanceFrequency();
    Uint64 _fpsSince = 0;
    int _fpsFrames = 0;
    std::string _shownScene; // by name: a scene loaded anew may take the old one's address
};

void WindowLoop::updateGeometry() {
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    _window.windowSize(windowWidth, windowHeight);
    _window.device().outputSize(outputWidth, outputHeight);
    _input.setGeometry(windowWidth, windowHeight, outputWidth, outputHeight);
    // The canvas takes the window's shape (a minimised window keeps the last one); the tables
    // re-arrange at once, before the camera that maps the pointer onto it is in place.
    if (outputWidth > 0 && outputHeight > 0)
        _runtime.setViewSize({static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    _runtime.input().setCamera(
        placeCanvas(outputWidth, outputHeight, _runtime.canvasSize()).camera);
    if (outputWidth == _outputWidth && outputHeight == _outputHeight)
        return;
    _outputWidth = outputWidth;
    _outputHeight = outputHeight;
    const Engine::ScreenRect screen{0, 0, static_cast<float>(outputWidth),
                                    static_cast<float>(outputHeight)};
    Engine::Application::setScreen(screen, screen);
    // A finger moves as far on a dense screen as on a plain one before a press becomes a drag.
    float density =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.window()), &dpi, nullptr, nullptr) == 0)
        density = std::max(density, std::clamp(dpi / 96.0f, 1.0f, 4.0f));
    _runtime.input().setDragThreshold(kDragThreshold * std::max(1.0f, density));
}

void WindowLoop::setPaused(bool paused) {
    if (_paused == paused)
        return;
    _paused = paused;
    _runtime.notifyPause(paused);
}

void WindowLoop::handle(const SDL_Event& event) {
    if (EventTranslator::isFullscreenToggle(event)) {
        _window.toggleFullscreen(); // the next frame's geometry update sees the new size
        _wake = true;
        return;
    }
    const bool taken = _input.translate(event);
    // Hovering is not fed to the game; anything else (input, an exposed or resized window)
    // may change the picture.
    if (taken || event.type != SDL_MOUSEMOTION)
        _wake = true;
    if (taken)
        return;
    switch (event.type) {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _runtime.notifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _input.releaseAll();
            _runtime.notifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimised = true;
            setPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            setPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _closed = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void WindowLoop::pace(Uint64 frameStart, bool presented) {
    _resting = !_minimised && _quietFrames >= kQuietFramesBeforeRest;
    if (presented && _window.hasVsync())
        return; // presenting waited for the display
    Uint64 frameTicks = 0;
    if (_resting) {
        frameTicks = static_cast<Uint64>(kRestSeconds * static_cast<double>(_frequency));
    } else {
        const int target = _minimised ? kMinimisedFrameRate
                           : Engine::Application::targetFrameRate() > 0
                               ? Engine::Application::targetFrameRate()
                               : kUnpacedFrameRate;
        frameTicks = _frequency / static_cast<Uint64>(std::max(1, target));
    }
    const Uint64 elapsed = SDL_GetPerformanceCounter() - frameStart;
    if (elapsed >= frameTicks)
        return;
    const auto milliseconds = static_cast<int>((frameTicks - elapsed) * 1000 / _frequency);
    if (milliseconds > 0)
        SDL_WaitEventTimeout(nullptr, milliseconds); // leaves the event for the next frame
}

void WindowLoop::showFrameRate(Uint64 now) {
    ++_fpsFrames;
    if (_fpsSince == 0)
        _fpsSince = now;
    if (now - _fpsSince < _frequency)
        return;
    const double seconds = static_cast<double>(now - _fpsSince) / static_cast<double>(_frequency);
    const std::string title =
        "Cardora (" + std::to_string(static_cast<int>(std::lround(_fpsFrames / seconds))) + " fps)";
    SDL_SetWindowTitle(_window.window(), title.c_str());
    _fpsSince = now;
    _fpsFrames = 0;
}

void WindowLoop::noteFirstFrame() {
    const Engine::Scene* active = _runtime.scenes().activeScene();
    if (!active || active->name() == _shownScene)
        return;
    _shownScene = active->name();
    Engine::Log::info("First frame of " + active->name() + " shown");
}

int WindowLoop::run() {
    Uint64 last = SDL_GetPerformanceCounter();
    bool drawn = false;
    std::uint64_t drawnSignature = 0;
    while (true) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        updateGeometry();
        _wake = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (_closed || Engine::Application::isQuitRequested())
            break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / static_cast<double>(_frequency);
        last = now;
        // A rest is meant to last; only what goes beyond it counts as a stall.
        const double longest = kMaxFrameSeconds + (_resting ? kRestSeconds : 0.0);
        _runtime.runFrame(std::clamp(seconds, 0.0, longest));
        if (Engine::Application::isQuitRequested())
            break;
        bool presented = false;
        if (!_minimised) {
            // The last picture stays on screen while nothing in it would change.
            int width = 0, height = 0;
            _window.device().outputSize(width, height);
            const std::uint64_t signature = frameSignature(_runtime, width, height);
            if (_wake || !drawn || signature != drawnSignature) {
                _renderer.draw(_runtime);
                SDL_RenderPresent(_window.device().renderer());
                noteFirstFrame();
                drawn = true;
                drawnSignature = signature;
                presented = true;
            }
        }
        _quietFrames = presented || _wake ? 0 : _quietFrames + 1;
        if (_development && presented)
            showFrameRate(now);
        // Drawn or not, textures left unused for a while go.
        _window.device().drawnTextures()->sweep(SDL_GetTicks64());
        pace(frameStart, presented);
    }
    return Engine::Application::isQuitRequested() ? Engine::Application::exitCode() : 0;
}

int takeScreenshot(Engine::Runtime& runtime, SdlWindow& window, SceneRenderer& renderer,
                   const WindowOptions& options) {
    if (options.beforeScreenshot)
        options.beforeScreenshot(runtime);
    const auto frames =
        std::max<long>(1, std::lround(options.screenshotAfterSeconds / kScreenshotStep));
    for (long i = 0; i < frames && !Engine::Application::isQuitRequested(); ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        runtime.runFrame(kScreenshotStep);
    }
    renderer.draw(runtime);
    SurfacePtr frame = readFrame(window.device().renderer());
    if (!frame || !saveScreenshot(*frame, *options.screenshotFile))
        return 1;
    Engine::Log::info("Screenshot written: " + options.screenshotFile->string());
    return 0;
}

} // namespace

int runWindowApp(Engine::Runtime& runtime, const WindowOptions& options) {
    if (!runtime.scenes().hasScene(options.firstScene)) {
        Engine::Log::error("No scene named '" + options.firstScene + "' to start with");
        return 1;
    }
    const bool screenshot = options.screenshotFile.has_value();
    if (screenshot)
        useHeadlessDrivers(Override::Force);
    Engine::Application::setDevelopmentBuild(options.development);
    const std::filesystem::path assets =
        options.assetsDir.empty() ? Engine::Application::assetsPath() : options.assetsDir;

    keepLargeBlocksApart();
    SdlSession session;
    if (!session.ok())
        return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    SdlWindow::Settings settings;
    if (screenshot) {
        // The picture is the view the run was given (the design's own size by default).
        const Engine::Vector2 view = runtime.viewSize();
        settings.width = std::max(1, static_cast<int>(std::lround(view.x)));
        settings.height = std::max(1, static_cast<int>(std::lround(view.y)));
        settings.resizable = false;
        settings.vsync = false;
    } else {
        SDL_DisplayMode mode{};
        const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0;
        const Engine::Vector2 size = initialWindowSize(known ? mode.w : 0, known ? mode.h : 0);
        settings.width = static_cast<int>(size.x);
        settings.height = static_cast<int>(size.y);
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::open(settings);
    if (!window)
        return 1;

    int exitCode = 1;
    {
        EngineHookup hookup(runtime, window->device(), assets, session.hasAudio());
        SceneRenderer renderer(window->device(), assets);
        // Shrink to fit measures with the fonts the renderer draws with.
        TtfTextMeasure measure(renderer.texts());
        WindowLoop loop(runtime, *window, renderer, options.development);
        loop.updateGeometry(); // the first scene may ask for the camera as it wakes
        runtime.scenes().loadScene(options.firstScene);
        exitCode = screenshot ? takeScreenshot(runtime, *window, renderer, options) : loop.run();
        runtime.notifyQuit();
        Engine::prefs().save();
    }
    return exitCode;
}

} // namespace Cardora::App

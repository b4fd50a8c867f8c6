// The whole window program on SDL's offscreen drivers: the screenshot mode writes the frame,
// and the main loop ends when the game quits or the window is closed.

#include "app/window/WindowApp.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "tests/window/DemoScene.h"

#include <fstream>

using namespace CardoraWindowTest;
using Cardora::App::runWindowApp;
using Cardora::App::WindowOptions;

namespace {

// Ends the loop after a few frames (quits the game or closes the window) and counts the
// quit notifications it hears.
class LoopProbe : public Engine::Component {
public:
    // Counts down once per update: 3 becomes 2, 1, then 0, so the probe acts in its third update.
    // Later updates go below zero and do nothing, so it acts only once.
    int framesLeft = 3;
    enum class Then { QuitGame, CloseWindow } then = Then::QuitGame;
    // Static, so the count can be read without a pointer to the probe; it therefore carries over
    // between runs and must be reset before each.
    static inline int quits = 0;

protected:
    void update() override {
        if (--framesLeft != 0)
            return;
        if (then == Then::QuitGame) {
            // An exit code other than 0 shows that the game's own code is passed on and not just a
            // plain success.
            Engine::Application::quit(3);
        } else {
            // Closing the window is imitated with the event SDL itself sends, so it takes the
            // normal way through the event queue.
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
    }
    void onApplicationQuit() override { ++quits; }
};

class WindowAppTest : public ::testing::Test {
protected:
    // The headless drivers must be chosen before runWindowApp starts SDL. The quit request and the
    // probe's count are static state, which an earlier test may have left set.
    void SetUp() override {
        Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
        Engine::Application::clearQuitRequest();
        LoopProbe::quits = 0;
        writeDemoAssets(assets.path());
        options.firstScene = "Demo";
        options.assetsDir = assets.path();
        runtime.scenes().registerScene("Demo", buildDemoScene);
    }
    void TearDown() override {
        Engine::Application::clearQuitRequest();
        Engine::Application::setDevelopmentBuild(false);
    }

    // The first scene becomes the demo with a probe that ends the loop.
    void addProbe(LoopProbe::Then then) {
        // `then` is captured by value because the builder runs later, when the scene is loaded,
        // and addProbe has returned by then.
        runtime.scenes().registerScene("Probe", [then](Engine::Scene& scene) {
            buildDemoScene(scene);
            must(must(scene.findRoot("Canvas")).addComponent<LoopProbe>()).then = then;
        });
        options.firstScene = "Probe";
    }

    TempFolder assets;
    Engine::Runtime runtime;
    WindowOptions options;
};

TEST_F(WindowAppTest, TheScreenshotModeWritesTheFullCanvasAfterTheGivenTime) {
    options.screenshotFile = assets.path() / "shots/table.png";
    options.screenshotAfterSeconds = 0.25;
    EXPECT_EQ(runWindowApp(runtime, options), 0);
    // The clock must stop at the requested time, so the picture shows the game at a known moment
    // however fast the machine is.
    EXPECT_NEAR(runtime.clock().time, 0.25, 1e-6);

    ASSERT_TRUE(std::filesystem::exists(*options.screenshotFile));
    HeadlessSdl sdl; // to read the picture back
    SDL_Surface* shot = IMG_Load(options.screenshotFile->c_str());
    ASSERT_NE(shot, nullptr);
    // Converted to a known 32-bit format first, because IMG_Load picks the surface format from the
    // file.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(pixels->w, 1080);
    EXPECT_EQ(pixels->h, 1920);
    // World y grows upwards while picture rows count downwards, so the row is 1920 minus the world
    // y. At 1080 x 1920 one pixel is one world unit, and x needs no scaling.
    EXPECT_TRUE(near(
        pixelAt(pixels, static_cast<int>(kCardCentre.x), 1920 - static_cast<int>(kCardCentre.y)),
        rgb(kRed)));
    EXPECT_TRUE(near(pixelAt(pixels, 1000, 1800), rgb(kGreen)));
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(shot);

    // The runtime is headless again: its scenes may outlive the window.
    EXPECT_NE(runtime.sound().silentBackend(), nullptr);
    // One more frame without a window shows that the loaded scene no longer depends on anything
    // the window owned.
    runtime.runFrame(1.0 / 60);
}

TEST_F(WindowAppTest, AScreenshotThatCannotBeWrittenIsAFailure) {
    // An ordinary file stands where the screenshot's folder would have to be, so the folder cannot
    // be created whatever rights the test runs with.
    std::ofstream(assets.path() / "file") << "not a folder";
    options.screenshotFile = assets.path() / "file/shot.png";
    options.screenshotAfterSeconds = 0;
    Engine::ScopedLogCapture log;
    EXPECT_EQ(runWindowApp(runtime, options), 1);
    EXPECT_TRUE(log.containsFragment("Could not write the screenshot"));
}

TEST_F(WindowAppTest, AnUnknownFirstSceneIsAFailure) {
    options.firstScene = "Nowhere";
    options.screenshotFile = assets.path() / "shot.png";
    Engine::ScopedLogCapture log;
    EXPECT_EQ(runWindowApp(runtime, options), 1);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "No scene named 'Nowhere' to start with"));
    // A failed start must leave no picture behind, although a screenshot was asked for.
    EXPECT_FALSE(std::filesystem::exists(assets.path() / "shot.png"));
}

TEST_F(WindowAppTest, TheLoopEndsWithTheGamesExitCodeOrZeroWhenTheWindowCloses) {
    struct Case {
        LoopProbe::Then then;
        int exitCode;
    };
    for (const Case& c :
         {Case{LoopProbe::Then::QuitGame, 3}, Case{LoopProbe::Then::CloseWindow, 0}}) {
        // Both cases share one runtime and the static state. A quit request left by the first case
        // could end the second run early, and its count would add to the second.
        Engine::Application::clearQuitRequest();
        LoopProbe::quits = 0;
        // Registers "Probe" again in the second case. The new builder has to replace the first, or
        // the run would end with 3 instead of 0.
        addProbe(c.then);
        options.development = true;
        EXPECT_EQ(runWindowApp(runtime, options), c.exitCode);
        // Closing the window has to notify components just as quitting does, and exactly once
        // either way.
        EXPECT_EQ(LoopProbe::quits, 1); // every component heard the quit
        EXPECT_TRUE(Engine::Application::isDevelopmentBuild());
    }
}

// Presses F11 in the first frame, then watches the view the layout gets and the keys the game
// sees until a few frames later.
class FullscreenProbe : public Engine::Component {
public:
    Engine::Vector2 viewBefore, viewAfter;
    // Once true it stays true, so a key seen in any one frame is still known after the run.
    bool gameSawAKey = false;

protected:
    void update() override {
        for (Engine::KeyCode key : {Engine::KeyCode::Other, Engine::KeyCode::Return})
            gameSawAKey = gameSawAKey || Engine::Input::getKeyDown(key);
        // The key goes into the queue in the first update and the view is read in the fifth, which
        // leaves the loop several frames to handle the event, resize the window and pass on the
        // new size.
        if (++_frames == 1) {
            viewBefore = must(Engine::Runtime::current()).viewSize();
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&event);
        } else if (_frames == 5) {
            viewAfter = must(Engine::Runtime::current()).viewSize();
            Engine::Application::quit(0);
        }
    }

private:
    int _frames = 0;
};

TEST_F(WindowAppTest, F11FillsTheScreenAndTheLayoutFollowsWithoutTheGameSeeingTheKey) {
    // Captured by reference, since the probe is created only while runWindowApp loads the scene.
    // It can be read afterwards because the runtime, which belongs to the fixture, keeps the scene
    // after the window is gone.
    FullscreenProbe* probe = nullptr;
    runtime.scenes().registerScene("Probe", [&probe](Engine::Scene& scene) {
        buildDemoScene(scene);
        probe = must(scene.findRoot("Canvas")).addComponent<FullscreenProbe>();
    });
    options.firstScene = "Probe";
    ASSERT_EQ(runWindowApp(runtime, options), 0);
    ASSERT_NE(probe, nullptr);
    SDL_DisplayMode desktop{};
    // SDL must be running again before the desktop size can be asked for.
    HeadlessSdl sdl;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // Without this check the test would also pass if the window had filled the desktop from the
    // start and F11 did nothing.
    EXPECT_NE(probe->viewAfter, probe->viewBefore);
    EXPECT_EQ(probe->viewAfter,
              (Engine::Vector2{static_cast<float>(desktop.w), static_cast<float>(desktop.h)}));
    EXPECT_FALSE(probe->gameSawAKey);
}

} // namespace

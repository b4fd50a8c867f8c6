// The window as a player leaves it and as cards fly, on the real Spider table with the
// generated assets:
//  - idleWindowCpu runs the real window loop (runWindowApp) under SDL's offscreen video and
//    dummy sound drivers on an untouched table, and reports the CPU seconds the whole process
//    spends per wall second ("cpu_per_wall"; 0.05 is 5 % of one core) and the frames run per
//    second, both measured after a second of settling in;
//  - spiderFlightFrame is one frame of the window while a hint flight is in the air, at
//    1600 × 900: the game's frame, the frame signature, drawing with the software renderer
//    and presenting. A new flight starts whenever the last one has landed;
//  - spiderRestingFrame is what a frame the idle window does not draw costs (the game's frame
//    and the signature), signatureOnly the signature alone.

#include "app/scenes/GameScenes.h"
#include "app/window/FrameSignature.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SdlSession.h"
#include "app/window/SdlSpriteProvider.h"
#include "app/window/WindowApp.h"
#include "core/CardLogic.h"
#include "core/HintManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "table/TableState.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::filesystem::path kAssets = CARDORA_BENCH_ASSETS;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A data folder of its own, with the first-start tour already seen so the table is bare.
class DataFolder {
public:
    DataFolder() {
        _path = std::filesystem::temp_directory_path() /
                ("cardora-bench-loop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_path);
        Engine::Application::setPersistentDataPath(_path);
        Engine::Application::setAssetsPath(kAssets);
        Engine::installPrefs(Engine::PreferencesStore::open(_path / "preferences.db"));
        Engine::prefs().setInt("FirstPlay", 1);
    }
    ~DataFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path _path;
};

// Kept across scene loads; samples the process's CPU time once the table has settled and
// again a few seconds later, then quits the game.
class CpuProbe : public Engine::Component {
public:
    using Clock = std::chrono::steady_clock;
    double settleSeconds = 3; // the deal flies in first
    double measureSeconds = 4;
    double cpuPerWall = 0;
    double framesPerSecond = 0;

protected:
    void update() override {
        const Clock::time_point now = Clock::now();
        if (_begin == Clock::time_point{})
            _begin = now;
        if (_from == Clock::time_point{}) {
            if (seconds(now - _begin) < settleSeconds)
                return;
            _from = now;
            _cpuFrom = cpuSeconds();
            return;
        }
        ++_frames;
        const double wall = seconds(now - _from);
        if (wall < measureSeconds)
            return;
        cpuPerWall = (cpuSeconds() - _cpuFrom) / wall;
        framesPerSecond = _frames / wall;
        Engine::Application::quit(0);
    }

private:
    static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
    Clock::time_point _begin{}, _from{};
    double _cpuFrom = 0;
    int _frames = 0;
};

void idleWindowCpu(benchmark::State& state) {
    Engine::Log::setEchoToStderr(false);
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    DataFolder data;
    for (auto _ : state) {
        Engine::Application::clearQuitRequest();
        Engine::Runtime runtime;
        Cardora::App::registerGameScenes(runtime.scenes());
        CpuProbe* probe =
            runtime.scenes().persistentScene().createRoot("Probe")->addComponent<CpuProbe>();
        Cardora::App::WindowOptions options;
        options.firstScene = "spider";
        options.assetsDir = kAssets;
        Cardora::App::runWindowApp(runtime, options);
        state.counters["cpu_per_wall"] = probe->cpuPerWall;
        state.counters["frames_per_s"] = probe->framesPerSecond;
    }
    Engine::Application::clearQuitRequest();
}

// The Spider table drawn by the software renderer into a picture of the given size, dealt and
// settled.
struct SpiderTable {
    Cardora::App::SdlSession session{Cardora::App::SdlSession::Audio::Off};
    DataFolder data;
    int width, height;
    std::unique_ptr<Cardora::App::RenderDevice> device;
    Engine::Runtime runtime;
    std::unique_ptr<Cardora::App::SceneRenderer> renderer;
    Cardora::Controller::HintManager* hints = nullptr;

    SpiderTable(int w, int h)
        : width(w), height(h), device(Cardora::App::RenderDevice::createSoftware(w, h)) {
        runtime.setViewSize({static_cast<float>(w), static_cast<float>(h)});
        runtime.resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, kAssets));
        Cardora::App::registerGameScenes(runtime.scenes());
        runtime.scenes().loadScene("spider");
        renderer = std::make_unique<Cardora::App::SceneRenderer>(*device, kAssets);
        for (int i = 0; i < 60; ++i) { // the deal lands
            runtime.runFrame(1.0 / 60);
            renderer->draw(runtime);
        }
        hints = Cardora::App::TableState::FindLogic(runtime)->HintManagerComponent;
    }
    ~SpiderTable() {
        renderer.reset();
        runtime.scenes().unloadAll(); // every sprite goes before the renderer that holds it
        runtime.resources().setSpriteProvider(
            std::make_unique<Engine::HeadlessSpriteProvider>(kAssets));
    }
    SpiderTable(const SpiderTable&) = delete;
    SpiderTable& operator=(const SpiderTable&) = delete;
};

void spiderFlightFrame(benchmark::State& state) {
    Engine::Log::setEchoToStderr(false);
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    SpiderTable table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::uint64_t signature = 0;
    for (auto _ : state) {
        if (!table.hints->IsHintProcess)
            table.hints->HintButtonAction();
        table.runtime.runFrame(1.0 / 60);
        signature ^= Cardora::App::frameSignature(table.runtime, table.width, table.height);
        table.renderer->draw(table.runtime);
        SDL_RenderPresent(table.device->renderer());
        benchmark::DoNotOptimize(signature);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// What an idle window pays for each frame it does not draw: the game's frame and the
// signature that shows nothing changed.
void spiderRestingFrame(benchmark::State& state) {
    Engine::Log::setEchoToStderr(false);
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    SpiderTable table(1600, 900);
    std::uint64_t signature = 0;
    for (auto _ : state) {
        table.runtime.runFrame(1.0 / 60);
        signature ^= Cardora::App::frameSignature(table.runtime, table.width, table.height);
        benchmark::DoNotOptimize(signature);
    }
}

void signatureOnly(benchmark::State& state) {
    Engine::Log::setEchoToStderr(false);
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    SpiderTable table(1600, 900);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Cardora::App::frameSignature(table.runtime, table.width, table.height));
}

BENCHMARK(idleWindowCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(spiderFlightFrame)
    ->Args({1600, 900})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(spiderRestingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(signatureOnly)->Unit(benchmark::kMicrosecond);

} // namespace

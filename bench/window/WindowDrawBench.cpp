// Drawing a full table: a background, 10 pile slots, 104 cards laid out in ten overlapping
// columns as in a two-deck game, and the texts of the status bar, with SDL's software
// renderer into an offscreen surface. One iteration is one frame; "fps" is frames per second.

#include "app/window/SceneRenderer.h"
#include "app/window/SdlSession.h"
#include "app/window/SdlSpriteProvider.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Engine::Vector2;

// Writes one opaque or translucent PNG: fill and edge are 0xAARRGGBB values, matching the ARGB8888
// surface, and edge covers a frame 3 pixels wide. Missing parent folders are created first,
// because saving does not create them.
void writePicture(const std::filesystem::path& file, int width, int height, Uint32 fill,
                  Uint32 edge) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onEdge = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            // The pitch is a row's length in bytes, so it is divided by 4 to index 32-bit pixels;
            // using width instead would go wrong if rows were padded.
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                onEdge ? edge : fill;
        }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

// Generated pictures of the sizes the real art uses.
std::filesystem::path writeTableAssets() {
    // The process id in the name keeps runs going on at the same time apart. The caller removes
    // the folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("cardora-bench-window-" + std::to_string(::getpid()));
    writePicture(folder / "Sprites/Bench/table.png", 540, 960, 0xff1a6b3a, 0xff1a6b3a);
    // The alpha of 0x40 inside and 0xa0 on the edge makes the slots translucent, so they need
    // blending, unlike the opaque table and cards.
    writePicture(folder / "Sprites/Bench/slot.png", 96, 140, 0x40ffffff, 0xa0ffffff);
    // Each face takes 0x10 off red and green without touching alpha: face 3 is 0xfff8f8f0 -
    // 0x00303000 = 0xffc8c8f0.
    for (int face = 0; face < 4; ++face)
        writePicture(folder / ("Sprites/Bench/card" + std::to_string(face) + ".png"), 192, 280,
                     0xfff8f8f0 - static_cast<Uint32>(face) * 0x00101000, 0xff202020);
    writePicture(folder / "Sprites/Bench/back.png", 192, 280, 0xff2040a0, 0xffffffff);
    return folder;
}

// Returns the new child so that callers can chain the component it shows.
Engine::GameObject* place(Engine::GameObject& parent, const std::string& name, Vector2 centre,
                          Vector2 size) {
    Engine::GameObject* object = parent.addChild(name);
    object->transform().setFixed({0, 0}, {0.5f, 0.5f}, centre, size);
    return object;
}

// Scene builder registered by drawTable. It takes its sprites from the current Runtime, whose
// sprite provider must therefore be set before the scene is loaded.
void buildTable(Engine::Scene& scene) {
    Engine::Resources& resources = Engine::Runtime::current()->resources();
    Engine::GameObject* root = scene.createRoot("Table");
    root->transform().setStretch();
    root->addComponent<Engine::Image>()->setSprite(resources.loadSprite("Sprites/Bench/table"));
    constexpr Vector2 kCard{100, 146};
    for (int pile = 0; pile < 10; ++pile) {
        // Centres run from x = 60 to 60 + 9 * 106 = 1014, leaving 6 units between cards 100 wide.
        const Vector2 top{60 + static_cast<float>(pile) * 106, 1500};
        place(*root, "Slot", top, kCard)
            ->addComponent<Engine::Image>()
            ->setSprite(resources.loadSprite("Sprites/Bench/slot"));
        const int cards = pile < 4 ? 11 : 10; // 104 cards in all
        for (int i = 0; i < cards; ++i) {
            // The last five cards of a pile show a face: indices 6 to 10 of 11, or 5 to 9 of 10.
            const bool faceUp = i >= cards - 5;
            // Neighbours in a column get different faces; pile 0 shows 2, 3, 0, 1, 2.
            const std::string sprite = faceUp
                                           ? "Sprites/Bench/card" + std::to_string((pile + i) % 4)
                                           : std::string("Sprites/Bench/back");
            // A step of 40 against a card height of 146 makes neighbours overlap by 106.
            place(*root, "Card", top - Vector2{0, static_cast<float>(i) * 40}, kCard)
                ->addComponent<Engine::Image>()
                ->setSprite(resources.loadSprite(sprite));
        }
    }
    const char* labels[] = {"Score: 1240", "Moves: 87", "Time: 04:12", "Undo", "Hint", "Menu"};
    // The bound must match the number of labels.
    for (int i = 0; i < 6; ++i) {
        auto* text = place(*root, "Label", {90 + static_cast<float>(i) * 180, 1800}, {170, 60})
                         ->addComponent<Engine::Text>();
        text->setText(labels[i]);
        text->setFontSize(34);
    }
}

void drawTable(benchmark::State& state) {
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    Cardora::App::SdlSession session(Cardora::App::SdlSession::Audio::Off);
    const std::filesystem::path assets = writeTableAssets();
    {
        // The inner block destroys the renderer, runtime and device, in that order, while the SDL
        // session is still alive and before the picture folder is deleted.
        const int width = static_cast<int>(state.range(0));
        const int height = static_cast<int>(state.range(1));
        auto device = Cardora::App::RenderDevice::createSoftware(width, height);
        Engine::Runtime runtime;
        // Must come before loadScene, since buildTable loads its sprites through this provider.
        runtime.resources().setSpriteProvider(
            std::make_unique<Cardora::App::SdlSpriteProvider>(*device, assets));
        runtime.scenes().registerScene("Table", buildTable);
        runtime.scenes().loadScene("Table");
        Cardora::App::SceneRenderer renderer(*device, assets);
        renderer.draw(runtime); // texts rendered once, as after the first frame
        for (auto _ : state) {
            renderer.draw(runtime);
            // Presenting is part of the timed frame.
            SDL_RenderPresent(device->renderer());
            benchmark::ClobberMemory();
        }
        // A rate counter is divided by the elapsed time, so 200 iterations in 4 seconds report 50.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        // Replaces the provider that refers to the device while the device still exists.
        runtime.resources().setSpriteProvider(
            std::make_unique<Engine::HeadlessSpriteProvider>(assets));
    }
    // With an error code, a failed removal does not throw.
    std::error_code error;
    std::filesystem::remove_all(assets, error);
}

// The second size has four times the pixels of the first. Real time makes both the reported time
// and the fps follow the wall clock instead of CPU time.
BENCHMARK(drawTable)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

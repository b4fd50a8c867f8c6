// Loading one picture as a sprite: decoding the PNG, building its mip chain and making the
// full-size texture. Sizes are a card face and a full table background; "pixels" per second
// counts the picture's pixels.

#include "app/window/MipChain.h"
#include "app/window/SdlSession.h"
#include "app/window/SdlSpriteProvider.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A picture with a transparent margin and some detail, so neither the opaque shortcut nor a
// flat colour flatters the numbers.
void writePicture(const std::filesystem::path& file, int width, int height) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool margin = x < 4 || y < 4 || x >= width - 4 || y >= height - 4;
            const auto shade = static_cast<Uint32>((x * 7 + y * 13) & 0xff);
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                margin ? 0u : 0xff000000u | shade << 16 | (255 - shade) << 8 | 0x40u;
        }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

void loadSprite(benchmark::State& state) {
    Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep);
    Cardora::App::SdlSession session(Cardora::App::SdlSession::Audio::Off);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto folder = std::filesystem::temp_directory_path() /
                        ("cardora-bench-sprite-" + std::to_string(::getpid()));
    writePicture(folder / "Sprites/Bench/picture.png", width, height);
    {
        auto device = Cardora::App::RenderDevice::createSoftware(64, 64);
        Cardora::App::SdlSpriteProvider provider(*device, folder);
        for (auto _ : state) {
            Engine::SpriteRef sprite = provider.load("Sprites/Bench/picture");
            benchmark::DoNotOptimize(sprite);
        }
    }
    state.counters["pixels"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * width * height, benchmark::Counter::kIsRate);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// Every level of the chain, each made from the picture as the window makes it when that level
// is first drawn; without decoding or textures.
void buildChain(benchmark::State& state) {
    Cardora::App::PixelImage picture;
    picture.width = static_cast<int>(state.range(0));
    picture.height = static_cast<int>(state.range(1));
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0x80);
    const auto sizes = Cardora::App::chainSizes(picture.width, picture.height, 32);
    for (auto _ : state)
        for (std::size_t index = 1; index < sizes.size(); ++index) {
            auto level = Cardora::App::mipLevel(picture, index);
            benchmark::DoNotOptimize(level);
        }
}

BENCHMARK(loadSprite)->Args({288, 403})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(buildChain)->Args({288, 403})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace

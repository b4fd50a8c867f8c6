#pragma once

// Shared pieces of the window tests: SDL started with the offscreen and dummy drivers, a
// folder of generated pictures and sounds, reading pixels back, and a small demo scene.

#include "app/window/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>

namespace CardoraWindowTest {

// SDL for one test, never with a real display or sound card.
class HeadlessSdl {
public:
    explicit HeadlessSdl(
        Cardora::App::SdlSession::Audio audio = Cardora::App::SdlSession::Audio::Off)
        : _session(audio) {}
    bool ok() const { return _session.ok(); }
    bool hasAudio() const { return _session.hasAudio(); }

private:
    struct Drivers {
        Drivers() { Cardora::App::useHeadlessDrivers(Cardora::App::Override::Keep); }
    } _drivers; // set before the session starts
    Cardora::App::SdlSession _session;
};

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("cardora-window-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                 "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The object behind a pointer the test relies on; a null one ends the test program loudly.
template <class T>
T& must(T* pointer) {
    if (!pointer) {
        ADD_FAILURE() << "a test object is missing";
        std::abort();
    }
    return *pointer;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within `tolerance` per channel: blending and filtering round differently by a step or two.
inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

// The pixel at (x, y), origin top-left, of any 32-bit surface.
inline Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// A PNG of one colour, or with a border of another colour `border` pixels wide.
inline void writePng(const std::filesystem::path& file, int width, int height, SDL_Color fill,
                     int border = 0, SDL_Color edge = {0, 0, 0, 255}) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 inner = SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a);
    const Uint32 outer = SDL_MapRGBA(surface->format, edge.r, edge.g, edge.b, edge.a);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onEdge =
                x < border || y < border || x >= width - border || y >= height - border;
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                onEdge ? outer : inner;
        }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

// A mono 16-bit PCM WAV of a quiet tone.
inline void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    std::filesystem::create_directories(file.parent_path());
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 50 < 25) ? 800 : -800)));
}

} // namespace CardoraWindowTest

// cardora_make_icons PICTURE FOLDER SIZE...
// Writes the program's icon at each size as FOLDER/<SIZE>x<SIZE>/apps/cardora.png, the layout
// of an icon theme. Each pixel is the average of the source area it covers (alpha-weighted,
// so transparent edges do not darken), which keeps small sizes smooth instead of aliased.

#define SDL_MAIN_HANDLED // a plain build tool: its own main, no SDL start-up
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The buffer holds exactly width * height * 4 bytes; pixel (x, y) starts at (y * width + x) * 4,
// with no padding between rows.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // rows top-down, 4 bytes a pixel
};

bool load(const char* file, Pixels& out) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded)
        return false;
    // Whatever format the picture had, the rest of the tool sees the bytes in the order R, G, B, A
    // on any machine.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface)
        return false;
    out.width = surface->w;
    out.height = surface->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Copied row by row because a surface's rows may be padded: pitch is the byte distance between
    // rows and can exceed width * 4.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch,
                    out.width * 4,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    SDL_FreeSurface(surface);
    return true;
}

// The source cells one output cell covers along one axis, with the share of each.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// Cuts the axis into equal stretches and weighs each source cell by how much of it lies inside.
// From 5 cells to 2 the scale is 2.5: index 0 covers 0 to 2.5 with weights 1, 1, 0.5, and index 1
// starts at cell 2 with weights 0.5, 1, 1.
Span spanOf(int index, int from, int to) {
    const double scale = static_cast<double>(from) / to;
    const double start = index * scale, end = (index + 1) * scale;
    Span span;
    span.first = static_cast<int>(std::floor(start));
    // The test against from keeps a rounding error in end from reaching past the last cell.
    for (int cell = span.first; cell < from && cell < end; ++cell)
        span.weights.push_back(std::min<double>(cell + 1, end) - std::max<double>(cell, start));
    return span;
}

// The two axes are scaled apart, so a picture that is not square is squeezed into the square icon.
// size must be above zero.
Pixels scaled(const Pixels& source, int size) {
    Pixels out{size, size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 4)};
    for (int oy = 0; oy < size; ++oy) {
        const Span rows = spanOf(oy, source.height, size);
        for (int ox = 0; ox < size; ++ox) {
            const Span columns = spanOf(ox, source.width, size);
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (std::size_t j = 0; j < rows.weights.size(); ++j)
                for (std::size_t i = 0; i < columns.weights.size(); ++i) {
                    // The share of a cell is the product of its row and column shares, so area
                    // sums to the whole covered area.
                    const double w = rows.weights[j] * columns.weights[i];
                    const std::size_t at =
                        (static_cast<std::size_t>(rows.first + static_cast<int>(j)) * source.width +
                         static_cast<std::size_t>(columns.first + static_cast<int>(i))) *
                        4;
                    // Colour is summed times alpha and later divided by the alpha sum. An opaque
                    // red pixel beside a clear black one of equal share gives red 65025 / 255 =
                    // 255 and alpha 255 / 2, rounded to 128: half clear, but still full red.
                    const double alpha = source.rgba[at + 3] * w;
                    r += source.rgba[at] * alpha;
                    g += source.rgba[at + 1] * alpha;
                    b += source.rgba[at + 2] * alpha;
                    a += alpha;
                    area += w;
                }
            unsigned char* pixel = &out.rgba[(static_cast<std::size_t>(oy) * size + ox) * 4];
            auto channel = [](double v) {
                return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
            };
            // A wholly transparent area has no alpha to divide by, so its colour is set to 0.
            pixel[0] = channel(a > 0 ? r / a : 0);
            pixel[1] = channel(a > 0 ? g / a : 0);
            pixel[2] = channel(a > 0 ? b / a : 0);
            pixel[3] = channel(area > 0 ? a / area : 0);
        }
    }
    return out;
}

bool save(const Pixels& pixels, const std::filesystem::path& file) {
    std::error_code error;
    // The error is not looked at here: if the folder is missing, saving the PNG fails and save
    // returns false.
    std::filesystem::create_directories(file.parent_path(), error);
    // The surface borrows the pixel memory instead of copying it, so pixels must outlive it;
    // freeing the surface leaves the vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cardora_make_icons PICTURE FOLDER SIZE...\n");
        return 2;
    }
    Pixels source;
    if (!load(argv[1], source)) {
        std::fprintf(stderr, "cardora_make_icons: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for a word that is no number, which is refused here with sizes larger than
        // the picture. Icons written for earlier sizes stay on disk.
        if (size <= 0 || size > source.width || size > source.height) {
            std::fprintf(stderr, "cardora_make_icons: no icon of size %s from this picture\n",
                         argv[i]);
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file =
            std::filesystem::path(argv[2]) / folder / "apps" / "cardora.png";
        if (!save(scaled(source, size), file)) {
            std::fprintf(stderr, "cardora_make_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

/*
 * Paints the full-canvas table backgrounds, felt or wood, one pixel at a time. The table name
 * picks a painter, which hands a colour function to a shared pixel loop; that function builds each
 * colour from a base blend, layered noise and a vignette. The noise is seeded with fixed numbers,
 * so a table comes out the same on every run.
 */
#include "tools/art/Artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Cardora::Tools {

namespace {

struct FeltStyle {
    Rgb centre;
    Rgb edge;
    std::uint32_t seed;
};

// Eases from 0 at `a` to 1 at `b` and stays flat outside; `a` and `b` must differ. With 0.05 and
// 1.25, an x of 0.65 gives t = 0.5 and a result of 0.5.
double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Distance from the table's centre, 0 in the middle and about 1 in the corners, measured on a
// slightly upward-shifted ellipse so the light falls where the cards lie.
double vignetteDistance(double x, double y, double w, double h) {
    // With these divisors the top corners come to about 1.00 and the bottom corners to about 1.13.
    const double dx = (x - w * 0.5) / (w * 0.72);
    const double dy = (y - h * 0.45) / (h * 0.62);
    return std::sqrt(dx * dx + dy * dy);
}

// Noise can push a channel outside 0 to 1, so it is clamped before narrowing: 1.02 rounds to 260
// and becomes 255 instead of wrapping to 4.
std::uint8_t channel(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

template <typename Shade>
void fillPixels(const Canvas& canvas, Shade shade) {
    // Cairo wants its drawing flushed before the pixels are written directly, and the surface
    // marked dirty afterwards.
    canvas.flush();
    unsigned char* data = canvas.pixelData();
    const int stride = canvas.stride();
    for (int y = 0; y < canvas.height(); ++y) {
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = shade(x, y);
            row[x] = 0xFF000000u | (static_cast<std::uint32_t>(channel(c.r)) << 16) |
                     (static_cast<std::uint32_t>(channel(c.g)) << 8) | channel(c.b);
        }
    }
    canvas.markDirty();
}

void felt(const Canvas& canvas, const FeltStyle& s) {
    const double w = canvas.width();
    const double h = canvas.height();
    fillPixels(canvas, [&](int x, int y) {
        const double d = vignetteDistance(x, y, w, h);
        Rgb c = mix(s.centre, s.edge, std::pow(smoothstep(0.05, 1.25, d), 1.3));
        // Cloth: a soft mottle at two scales, then a fine grain across the weave.
        const double mottle =
            0.6 * valueNoise(x, y, 180.0, s.seed) + 0.4 * valueNoise(x, y, 41.0, s.seed + 1) - 0.5;
        // Squeezing x and stretching y makes the fibres about 4 pixels long and just over 1 pixel
        // high.
        const double fibre = valueNoise(x * 0.7, y * 2.2, 3.0, s.seed + 2) - 0.5;
        const double grain = hashNoise(x, y, s.seed + 3) - 0.5;
        c = scale(c, 1.0 + 0.07 * mottle + 0.035 * fibre);
        const double g = 0.012 * grain;
        // The same amount goes to each channel, so the grain shifts brightness by about 1.5 levels
        // of 255 at most.
        return Rgb{c.r + g, c.g + g, c.b + g};
    });
}

void wood(const Canvas& canvas) {
    const double w = canvas.width();
    const double h = canvas.height();
    constexpr double plank = 216.0;
    constexpr Rgb light = rgb(0xB9824C);
    constexpr Rgb dark = rgb(0x7C4A25);
    constexpr Rgb seam = rgb(0x3A2010);
    fillPixels(canvas, [&](int x, int y) {
        // For x = 500 this is plank 2, with u = 68 pixels into it and seed 45. Seeds are 7 apart,
        // so the offsets up to +3 used below never collide between planks.
        const int index = static_cast<int>(x / plank);
        const double u = x - index * plank;
        const auto seed = static_cast<std::uint32_t>(31 + index * 7);
        // Each plank has its own joint height, tone and grain spacing.
        const double joint = 300.0 + 1300.0 * hashNoise(index, 0, 77);
        const double tone = 0.9 + 0.18 * hashNoise(index, 1, 77);
        const double spacing = 22.0 + 10.0 * hashNoise(index, 2, 77);
        const double warp =
            40.0 * valueNoise(u, y, 420.0, seed) + 6.0 * valueNoise(u, y, 90.0, seed + 1);
        const double rings = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (u + warp) / spacing);
        const double streak = valueNoise(u * 3.0, y * 0.05, 4.0, seed + 2);
        // The fifth power keeps the dark rings narrow: a ring value of 0.5 adds only about 0.0125.
        Rgb c = mix(light, dark, 0.18 + 0.4 * std::pow(rings, 5.0) + 0.3 * (streak - 0.5));
        c = scale(c, tone);
        // Dark seams between planks and at each plank's end joint.
        const double edge = std::min(u, plank - u);
        if (edge < 3.0) {
            c = mix(c, seam, 0.55 * (1.0 - edge / 3.0));
        }
        const double jointDistance = std::abs(y - joint);
        if (jointDistance < 2.0) {
            c = mix(c, seam, 0.45 * (1.0 - jointDistance / 2.0));
        }
        // Measured over the whole canvas, not per plank, so the light falls across the boards as
        // one pool.
        const double d = vignetteDistance(x, y, w, h);
        c = scale(c, 1.08 - 0.45 * std::pow(smoothstep(0.1, 1.3, d), 1.4));
        const double grain = 0.015 * (hashNoise(x, y, seed + 3) - 0.5);
        return Rgb{c.r + grain, c.g + grain, c.b + grain};
    });
}

} // namespace

// An unknown or empty name gives the green felt without any error, so a new table needs its own
// branch here.
void drawTable(const Canvas& canvas, const std::string& name) {
    if (name == "wood") {
        wood(canvas);
    } else if (name == "felt_blue") {
        felt(canvas, {rgb(0x2C78B4), rgb(0x0E2E52), 11});
    } else if (name == "felt_red") {
        felt(canvas, {rgb(0xA8343C), rgb(0x3F0D14), 12});
    } else {
        felt(canvas, {rgb(0x2F8F4E), rgb(0x0D3B22), 10});
    }
}

} // namespace Cardora::Tools

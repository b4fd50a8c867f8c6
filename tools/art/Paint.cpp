/*
 * Supplies the shared drawing tools: colour arithmetic, shape outlines, centred text, repeatable
 * noise, blurring and scaled copying. The outline builders only append to the context's current
 * path, so a caller clears it first and fills or strokes afterwards, whereas fillSuit and
 * centredText do the whole job. Transforms are undone before returning, but a font chosen for text
 * stays selected on the context. Noise depends on nothing but its arguments, and blur edits the
 * canvas's pixels directly between a flush and a dirty mark.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Cardora::Tools {

// Blends each channel in a straight line: t = 0 gives a and t = 1 gives b, so 0.2 and 0.6 at t =
// 0.25 make 0.3. Values of t outside that range are not clamped and extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Darkens below a factor of 1 and brightens above it. Clamping keeps channels valid but can shift
// the hue, as a channel at 0.8 scaled by 1.5 stops at 1.0 while smaller ones go on growing.
Rgb scale(Rgb c, double factor) {
    return {std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0),
            std::clamp(c.b * factor, 0.0, 1.0)};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capping the radius at half the shorter side keeps opposite arcs from crossing: a 20 by 8 box
    // with radius 10 gets 4 and becomes a pill.
    const double r = std::min({radius, w / 2.0, h / 2.0});
    constexpr double quarter = std::numbers::pi / 2.0;
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right. cairo joins the end of one arc to the start of
    // the next, and those joins are the straight sides.
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2.0 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cr);
}

namespace {

// The suit outlines below are drawn in a box one unit tall centred on the origin, y downwards.

void heartUnit(cairo_t* cr) {
    // Starts at the bottom tip and goes up the left side; the right side repeats the same numbers
    // with x negated, so an edit to one half must be mirrored in the other.
    cairo_move_to(cr, 0.0, 0.47);
    cairo_curve_to(cr, -0.14, 0.3, -0.52, 0.08, -0.52, -0.19);
    cairo_curve_to(cr, -0.52, -0.4, -0.37, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0.0, -0.3);
    cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.37, -0.5, 0.52, -0.4, 0.52, -0.19);
    cairo_curve_to(cr, 0.52, 0.08, 0.14, 0.3, 0.0, 0.47);
    cairo_close_path(cr);
}

void diamondUnit(cairo_t* cr) {
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.14, 0.4, 0.0);
    cairo_curve_to(cr, 0.26, 0.14, 0.12, 0.3, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.14, -0.4, 0.0);
    cairo_curve_to(cr, -0.26, -0.14, -0.12, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
}

void spadeUnit(cairo_t* cr) {
    // Runs down the right lobe into the flared foot, crosses the flat base at 0.5 and climbs back
    // through the mirrored points.
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.1, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.3, 0.37, 0.38, 0.25, 0.38);
    cairo_curve_to(cr, 0.14, 0.38, 0.07, 0.33, 0.04, 0.27);
    cairo_curve_to(cr, 0.06, 0.38, 0.12, 0.46, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.12, 0.46, -0.06, 0.38, -0.04, 0.27);
    cairo_curve_to(cr, -0.07, 0.33, -0.14, 0.38, -0.25, 0.38);
    cairo_curve_to(cr, -0.37, 0.38, -0.5, 0.3, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.1, -0.14, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
}

// Three lobes and a small centre disc, each in its own sub-path so that no stray lines connect
// them. The disc overlaps the lobes and plugs the gap between them, which needs the winding rule;
// even-odd would cut holes there.
void clubUnit(cairo_t* cr) {
    constexpr double lobe = 0.215;
    constexpr double full = 2.0 * std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, -0.27, lobe, 0.0, full);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.265, 0.08, lobe, 0.0, full);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.265, 0.08, lobe, 0.0, full);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 0.13, 0.0, full);
    // The stem runs clockwise like the arcs, so the winding fill joins them without a seam.
    cairo_move_to(cr, 0.045, 0.05);
    cairo_curve_to(cr, 0.05, 0.3, 0.11, 0.44, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.11, 0.44, -0.05, 0.3, -0.045, 0.05);
    cairo_close_path(cr);
}

} // namespace

// Scales the unit outline so that one unit becomes `height`: 38 puts a spade from 19 above cy to
// 19 below. Path points are transformed as they are added, so the outline stays in place after the
// restore.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double height) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    switch (suit) {
    case Suit::Spade:
        spadeUnit(cr);
        break;
    case Suit::Heart:
        heartUnit(cr);
        break;
    case Suit::Club:
        clubUnit(cr);
        break;
    case Suit::Diamond:
        diamondUnit(cr);
        break;
    }
    cairo_restore(cr);
}

void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, Rgb color,
              bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) {
        // Turning about the suit's centre leaves its position unchanged.
        cairo_rotate(cr, std::numbers::pi);
    }
    cairo_new_path(cr);
    // Set here because a caller may have chosen another rule, and the club's overlapping parts
    // depend on this one. The restore below puts the caller's rule and colour back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, suit, 0.0, 0.0, height);
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The first vertex points straight up when rotation is 0. Five points give ten vertices 36
        // degrees apart, with outer and inner radius taking turns.
        const double angle = rotation - std::numbers::pi / 2.0 + i * std::numbers::pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Measures with whatever font and size the context has at the moment, so select them first. The
// result is the size of the ink, which leaves out the blank space around it. The copy supplies the
// terminator that a string_view may lack.
TextBox measureText(cairo_t* cr, std::string_view text) {
    const std::string owned(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, owned.c_str(), &extents);
    return {extents.width, extents.height};
}

namespace {

void placeText(cairo_t* cr, const FontLibrary& fonts, Typeface face, double size,
               std::string_view text, double cx, double cy, double maxWidth, bool fill) {
    const std::string owned(text);
    fonts.use(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, owned.c_str(), &extents);
    // Text that is too wide is narrowed without losing height: 120 wide with a limit of 96 gives
    // 0.8. A limit of zero or less means no limit.
    const double squeeze =
        (maxWidth > 0.0 && extents.width > maxWidth) ? maxWidth / extents.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    // Offsets the start by the bearings so that the ink, not the advance box, is centred. A
    // bearing of 2 and a width of 20 start the text at -12, and the ink runs from -10 to 10.
    cairo_move_to(cr, -extents.x_bearing - extents.width / 2.0,
                  -extents.y_bearing - extents.height / 2.0);
    cairo_text_path(cr, owned.c_str());
    cairo_restore(cr);
    if (fill) {
        cairo_fill(cr);
    }
}

} // namespace

void centredText(cairo_t* cr, const FontLibrary& fonts, Typeface face, double size,
                 std::string_view text, double cx, double cy, double maxWidth) {
    // Drops any leftover path, which would otherwise be filled along with the letters.
    cairo_new_path(cr);
    placeText(cr, fonts, face, size, text, cx, cy, maxWidth, true);
}

void centredTextPath(cairo_t* cr, const FontLibrary& fonts, Typeface face, double size,
                     std::string_view text, double cx, double cy, double maxWidth) {
    // Appends to the current path without clearing it, and leaves the letters there for the caller
    // to stroke, fill or both.
    placeText(cr, fonts, face, size, text, cx, cy, maxWidth, false);
}

double hashNoise(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    // A small integer hash (xorshift-multiply); any fixed mix gives the same bytes everywhere.
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                      static_cast<std::uint64_t>(seed) * 0x165667B19E3779F9ull;
    // Multiplication carries bits only upwards, so each shift folds the high half back into the
    // low half. Unsigned arithmetic wraps by definition, which also makes negative coordinates
    // usable.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    // The top 53 bits fit a double exactly, so the result is at least 0 and always below 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double valueNoise(double x, double y, double cell, std::uint32_t seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    // floor, unlike a cast, rounds down for negatives too: -0.5 belongs to cell -1 with a fraction
    // of 0.5, so the pattern continues evenly across zero.
    const double x0 = std::floor(fx);
    const double y0 = std::floor(fy);
    const auto ix = static_cast<std::int64_t>(x0);
    const auto iy = static_cast<std::int64_t>(y0);
    // The curve is flat at 0 and 1, which hides creases where cells meet; 0.25 becomes about 0.16.
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(fx - x0);
    const double ty = smooth(fy - y0);
    const double a = hashNoise(ix, iy, seed);
    const double b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed);
    const double d = hashNoise(ix + 1, iy + 1, seed);
    // Blends along the top edge, then along the bottom edge, then between the two by ty.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

namespace {

// One horizontal or vertical box pass over premultiplied ARGB, each channel separately.
void boxPass(std::vector<std::uint32_t>& pixels, int width, int height, int radius,
             bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint32_t& {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
        };
        for (int i = 0; i < length; ++i) {
            // Works from a copy, because the output overwrites pixels that later windows still
            // have to subtract.
            line[static_cast<std::size_t>(i)] = at(i);
        }
        std::uint32_t sums[4] = {0, 0, 0, 0};
        auto channel = [](std::uint32_t p, int c) { return (p >> (8 * c)) & 0xFFu; };
        // Pixels beyond the edge count as transparent, so the divisor stays constant and shapes
        // near the border fade out.
        auto sample = [&](int i) {
            return (i < 0 || i >= length) ? 0u : line[static_cast<std::size_t>(i)];
        };
        // Fills the window as it would stand one pixel before the start. With radius 2 it covers
        // -3 to 1, and the first step below adds 2 and drops -3. This sliding sum makes the cost
        // independent of the radius.
        for (int i = -radius - 1; i < radius; ++i) {
            for (int c = 0; c < 4; ++c) {
                sums[c] += channel(sample(i), c);
            }
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                sums[c] += channel(sample(i + radius), c);
                sums[c] -= channel(sample(i - radius - 1), c);
                // Adding half the window rounds to nearest: for 5 pixels a sum of 12 gives 2 and
                // 13 gives 3. The average cannot exceed 255, so it stays in its byte, and equal
                // rounding keeps colour channels from rising above alpha.
                out |= ((sums[c] + static_cast<std::uint32_t>(window) / 2) /
                        static_cast<std::uint32_t>(window))
                       << (8 * c);
            }
            at(i) = out;
        }
    }
}

} // namespace

void blur(const Canvas& canvas, int radius) {
    if (radius <= 0) {
        return;
    }
    // Pending drawing must reach the memory before it is read directly.
    canvas.flush();
    const int w = canvas.width();
    const int h = canvas.height();
    unsigned char* data = canvas.pixelData();
    const int stride = canvas.stride();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Rows lie `stride` bytes apart, which may be more than the pixels need; the working copy
        // is packed without that padding.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::copy(row, row + w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    // Repeated box averages come close to a Gaussian. Each pass reaches one radius further, so
    // radius 4 spreads colour up to 12 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, w, h, radius, true);
        boxPass(pixels, w, h, radius, false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * w, row);
    }
    // Tells cairo that the pixels changed behind its back, so that it does not go on using cached
    // content.
    canvas.markDirty();
}

void paintScaled(cairo_t* cr, const Canvas& source, double x, double y, double w, double h) {
    source.flush();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / source.width(), h / source.height());
    // The source is anchored to the transform in force when it is set, so the move and scale must
    // come first. The filter belongs to that new source and has to follow it.
    cairo_set_source_surface(cr, source.surface(), 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace Cardora::Tools

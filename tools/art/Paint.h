#pragma once

// Small drawing vocabulary shared by every picture: colours, rounded shapes, suit symbols,
// centred text, gradients, a deterministic noise source and a soft blur.

#include "tools/art/Canvas.h"
#include "tools/art/FontLibrary.h"

#include <cairo.h>
#include <cstdint>
#include <string_view>

namespace Cardora::Tools {

struct Rgb {
    double r;
    double g;
    double b;
};

// 0xRRGGBB to a colour.
constexpr Rgb rgb(std::uint32_t hex) {
    return {static_cast<double>((hex >> 16) & 0xFF) / 255.0,
            static_cast<double>((hex >> 8) & 0xFF) / 255.0,
            static_cast<double>(hex & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double factor);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// Appends a rounded rectangle as a new closed sub-path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

enum class Suit { Spade, Heart, Club, Diamond };

constexpr bool isRed(Suit suit) {
    return suit == Suit::Heart || suit == Suit::Diamond;
}

// Appends the suit symbol centred on (cx, cy), `height` pixels tall, upright.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double height);
// Fills a suit symbol; `upsideDown` turns it about its centre.
void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, Rgb color,
              bool upsideDown = false);

// Five-pointed star (or `points`-pointed), centred, as a new closed sub-path.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0.0);

struct TextBox {
    double width;
    double height;
};

// Ink size of `text` in the current font.
TextBox measureText(cairo_t* cr, std::string_view text);
// Draws `text` with its ink box centred on (cx, cy) and squeezed horizontally when wider than
// `maxWidth` (0: never squeezed). Uses the current source.
void centredText(cairo_t* cr, const FontLibrary& fonts, Typeface face, double size,
                 std::string_view text, double cx, double cy, double maxWidth = 0.0);
// Adds the same text as a path instead of filling it.
void centredTextPath(cairo_t* cr, const FontLibrary& fonts, Typeface face, double size,
                     std::string_view text, double cx, double cy, double maxWidth = 0.0);

// A repeatable pseudo-random value in [0, 1) for integer coordinates and a seed.
double hashNoise(std::int64_t x, std::int64_t y, std::uint32_t seed);
// Smooth value noise in [0, 1) with features about `cell` pixels wide.
double valueNoise(double x, double y, double cell, std::uint32_t seed);

// Blurs a transparent canvas in place (three box passes, about a Gaussian of `radius`).
void blur(const Canvas& canvas, int radius);

// Paints `source` onto `cr` scaled into the rectangle, with good filtering.
void paintScaled(cairo_t* cr, const Canvas& source, double x, double y, double w, double h);

} // namespace Cardora::Tools

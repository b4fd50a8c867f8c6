#pragma once

// Smaller copies of a picture for drawing it small. A texture drawn at a fraction of its size
// with plain linear filtering samples only a few of the texels under each pixel, so thin lines
// and small symbols break up; drawing from a copy no more than twice the drawn size keeps every
// texel counted. Each level is half the one above, box-filtered with premultiplied alpha.
//
// Pixels here are straight-alpha RGBA bytes, rows top-down without padding: what the textures
// are made from. Nothing in this file needs SDL.

#include <cstdint>
#include <span>
#include <vector>

namespace Cardora::App {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

// Half the size, rounded up; every pixel is the area-weighted mean of the pixels it covers.
// Colours are weighted by their alpha, so a transparent pixel's colour never darkens an edge.
PixelImage halfSize(const PixelImage& image);

// Gives each fully transparent pixel the mean colour of its visible neighbours (alpha stays 0),
// so linear filtering across an edge blends towards the edge's colour, not towards black.
void bleedIntoTransparent(PixelImage& image);

inline constexpr int kSmallestSide = 8;

// One level of a picture's chain: `index` halvings of the picture (0: the picture itself),
// its transparent pixels bled, so that filtering between levels darkens no edge. Each level is
// made from the picture when it is first drawn, never the whole chain at once.
PixelImage mipLevel(PixelImage picture, std::size_t index);

// How many levels a nine-slice picture may have so that, at every level, its size and its
// borders are still whole pixels: halving then never mixes a border with the middle, and the
// slices stay where they were.
int exactLevelLimit(int width, int height, std::span<const float> borders);

struct LevelSize {
    int width = 0;
    int height = 0;
};

// The sizes of a picture's chain, the picture first: each level half the one above (rounded
// up), down to the first whose larger side is at most kSmallestSide, and no more than
// `maxLevels` levels below the picture.
std::vector<LevelSize> chainSizes(int width, int height, int maxLevels);

// Which level to draw for a picture drawn over `drawnWidth` x `drawnHeight` pixels: the
// smallest level at least that large on both sides, so a level is never magnified and never
// minified by much more than 2x. `sizes` runs from the picture (level 0) down.
std::size_t chooseLevel(std::span<const LevelSize> sizes, float drawnWidth, float drawnHeight);

} // namespace Cardora::App

#pragma once

// Where the pictures of an atlas go: cells packed in rows onto pages no larger than a given
// side, each cell with a gutter around it. The gutter repeats the picture's edge pixels, so a
// filter that reads a little past a cell's edge sees what it would at the edge of a texture of
// its own, never the next picture. Nothing in this file needs SDL.

#include "app/window/MipChain.h"

#include <span>
#include <vector>

namespace Cardora::App {

struct AtlasCell {
    int page = 0;
    int x = 0; // the picture's top-left pixel on its page, inside the gutter
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    std::vector<AtlasCell> cells; // one per picture, in the order given
    std::vector<LevelSize> pages; // the size each page needs
};

// Packs pictures of these sizes in order, left to right in rows, starting a new page when a
// row would run past `maxSide`. A picture larger than a page gets a page of its own, as large
// as it needs; an empty size gets an empty cell.
AtlasLayout packAtlas(std::span<const LevelSize> sizes, int gutter, int maxSide);

// Copies `picture` onto `page` (RGBA, `pageWidth` pixels wide) at the cell, and fills the
// gutter around it with the nearest edge pixel.
void placeInAtlas(const PixelImage& picture, const AtlasCell& cell, int gutter, PixelImage& page);

} // namespace Cardora::App

/*
 * Works out where pictures go on atlas pages and later copies their pixels there. packAtlas needs
 * sizes alone and returns one cell per size, plus the size each page grew to; placeInAtlas then
 * writes one picture and its gutter into a page allocated at that size. Both must get the same
 * gutter, because a cell's position already leaves room for it.
 */
#include "app/window/AtlasLayout.h"

#include <algorithm>
#include <cstring>

namespace Cardora::App {

AtlasLayout packAtlas(std::span<const LevelSize> sizes, int gutter, int maxSide) {
    AtlasLayout layout;
    int x = 0, y = 0, rowHeight = 0;
    auto page = [&]() -> LevelSize& {
        if (layout.pages.empty())
            layout.pages.push_back({});
        return layout.pages.back();
    };
    for (const LevelSize& size : sizes) {
        if (size.width <= 0 || size.height <= 0) { // nothing to place
            // Keeps cells[i] matched to sizes[i].
            layout.cells.push_back({});
            continue;
        }
        const int width = size.width + 2 * gutter;
        const int height = size.height + 2 * gutter;
        // With gutter 2 and maxSide 100, two pictures 46 wide take 50 each and fill a row exactly;
        // a third starts the next. The x > 0 test keeps an oversized picture at a row's start from
        // wrapping again.
        if (x > 0 && x + width > maxSide) { // the row is full
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y > 0 && y + height > maxSide) { // so is the page
            layout.pages.push_back({});
            x = y = 0;
        }
        LevelSize& current = page();
        layout.cells.push_back({static_cast<int>(layout.pages.size()) - 1, x + gutter, y + gutter,
                                size.width, size.height});
        current.width = std::max(current.width, x + width);
        current.height = std::max(current.height, y + height);
        x += width;
        rowHeight = std::max(rowHeight, height);
    }
    return layout;
}

void placeInAtlas(const PixelImage& picture, const AtlasCell& cell, int gutter, PixelImage& page) {
    if (picture.empty() || picture.width != cell.width || picture.height != cell.height)
        return;
    const auto pageRow = static_cast<std::size_t>(page.width) * 4;
    const auto pictureRow = static_cast<std::size_t>(picture.width) * 4;
    // Rows outside the picture repeat its first or last row: with height 10 and gutter 2, rows -2
    // and -1 copy row 0, and 10 and 11 copy row 9.
    for (int row = -gutter; row < picture.height + gutter; ++row) {
        const int sourceRow = std::clamp(row, 0, picture.height - 1);
        const std::uint8_t* in = &picture.rgba[static_cast<std::size_t>(sourceRow) * pictureRow];
        std::uint8_t* out = &page.rgba[static_cast<std::size_t>(cell.y + row) * pageRow +
                                       static_cast<std::size_t>(cell.x) * 4];
        std::memcpy(out, in, pictureRow);
        for (int g = 1; g <= gutter; ++g) {
            std::memcpy(out - static_cast<std::ptrdiff_t>(g) * 4, in, 4);
            std::memcpy(out + pictureRow + static_cast<std::size_t>(g - 1) * 4, in + pictureRow - 4,
                        4);
        }
    }
}

} // namespace Cardora::App

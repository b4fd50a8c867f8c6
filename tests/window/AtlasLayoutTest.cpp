// Packing pictures onto atlas pages: every cell on a page, none overlapping another's gutter,
// and the gutter holding the picture's own edge pixels.

#include "app/window/AtlasLayout.h"

#include "app/window/CardAtlas.h"

#include <gtest/gtest.h>
#include <vector>

using Cardora::App::AtlasCell;
using Cardora::App::AtlasLayout;
using Cardora::App::LevelSize;
using Cardora::App::packAtlas;
using Cardora::App::PixelImage;
using Cardora::App::placeInAtlas;

namespace {

// The cell grown by its gutter.
struct Box {
    int x0, y0, x1, y1;
};
Box withGutter(const AtlasCell& cell, int gutter) {
    return {cell.x - gutter, cell.y - gutter, cell.x + cell.width + gutter,
            cell.y + cell.height + gutter};
}

void expectPacked(const AtlasLayout& layout, const std::vector<LevelSize>& sizes, int gutter) {
    ASSERT_EQ(layout.cells.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const AtlasCell& cell = layout.cells[i];
        EXPECT_EQ(cell.width, sizes[i].width);
        EXPECT_EQ(cell.height, sizes[i].height);
        ASSERT_GE(cell.page, 0);
        ASSERT_LT(static_cast<std::size_t>(cell.page), layout.pages.size());
        const Box box = withGutter(cell, gutter);
        const LevelSize page = layout.pages[static_cast<std::size_t>(cell.page)];
        EXPECT_GE(box.x0, 0) << i;
        EXPECT_GE(box.y0, 0) << i;
        EXPECT_LE(box.x1, page.width) << i;
        EXPECT_LE(box.y1, page.height) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const AtlasCell& other = layout.cells[j];
            if (other.page != cell.page)
                continue;
            const Box b = withGutter(other, gutter);
            const bool apart = box.x1 <= b.x0 || b.x1 <= box.x0 || box.y1 <= b.y0 || b.y1 <= box.y0;
            EXPECT_TRUE(apart) << "cells " << j << " and " << i << " overlap";
        }
    }
}

TEST(AtlasLayoutTest, EveryPictureGetsAPlaceOfItsOwnWithItsGutterAtEveryLevelOfACardDeck) {
    constexpr int kGutter = Cardora::App::CardAtlas::kGutter;
    constexpr int kPage = Cardora::App::CardAtlas::kLargestPage;
    // A deck of 52 faces and 4 backs, at each level of its chain.
    for (const LevelSize& card : Cardora::App::chainSizes(288, 403, 32)) {
        const std::vector<LevelSize> deck(56, card);
        const AtlasLayout layout = packAtlas(deck, kGutter, kPage);
        SCOPED_TRACE(std::to_string(card.width) + "x" + std::to_string(card.height));
        expectPacked(layout, deck, kGutter);
        for (const LevelSize& page : layout.pages) {
            EXPECT_LE(page.width, kPage);
            EXPECT_LE(page.height, kPage);
        }
    }
    // The full-size deck needs two pages of at most 2048 pixels; the next level fits in one.
    EXPECT_EQ(packAtlas(std::vector<LevelSize>(56, {288, 403}), kGutter, kPage).pages.size(), 2u);
    EXPECT_EQ(packAtlas(std::vector<LevelSize>(56, {144, 202}), kGutter, kPage).pages.size(), 1u);
}

TEST(AtlasLayoutTest, MixedSizesOversizedAndEmptyPictures) {
    const std::vector<LevelSize> sizes{{30, 10}, {0, 0}, {10, 40}, {90, 90}, {25, 25}, {5, 60}};
    const AtlasLayout layout = packAtlas(sizes, 1, 64);
    // The empty picture gets an empty cell; the one larger than a page a page of its own.
    EXPECT_EQ(layout.cells[1].width, 0);
    std::vector<LevelSize> placed = sizes;
    placed[1] = {};
    AtlasLayout rest = layout;
    rest.cells.erase(rest.cells.begin() + 1);
    placed.erase(placed.begin() + 1);
    expectPacked(rest, placed, 1);
    const LevelSize big = layout.pages[static_cast<std::size_t>(layout.cells[3].page)];
    EXPECT_GE(big.width, 92);
    EXPECT_GE(big.height, 92);
}

TEST(AtlasLayoutTest, TheGutterRepeatsTheEdgePixels) {
    // A 2 x 2 picture of four colours placed with a gutter of 2 on a 6 x 6 page.
    PixelImage picture{2, 2, {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 128, 4, 0, 0, 0}};
    PixelImage page{6, 6, std::vector<std::uint8_t>(6 * 6 * 4, 99)};
    placeInAtlas(picture, {0, 2, 2, 2, 2}, 2, page);
    auto red = [&](int x, int y) { return page.rgba[(static_cast<std::size_t>(y) * 6 + x) * 4]; };
    auto alpha = [&](int x, int y) {
        return page.rgba[(static_cast<std::size_t>(y) * 6 + x) * 4 + 3];
    };
    // Each pixel of the page is the picture's pixel nearest to it.
    const int expected[6][6] = {{1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2},
                                {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(red(x, y), expected[y][x]) << x << ", " << y;
    EXPECT_EQ(alpha(0, 5), 128);
    EXPECT_EQ(alpha(5, 5), 0);
}

} // namespace

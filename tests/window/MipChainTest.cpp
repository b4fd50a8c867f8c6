// The smaller levels of a picture: averaged rather than sampled, without dark fringes around
// transparent parts, and picked so that no level is magnified or minified by 2x or more.

#include "app/window/MipChain.h"

#include <array>
#include <gtest/gtest.h>

using Cardora::App::chainSizes;
using Cardora::App::chooseLevel;
using Cardora::App::exactLevelLimit;
using Cardora::App::halfSize;
using Cardora::App::LevelSize;
using Cardora::App::mipLevel;
using Cardora::App::PixelImage;

namespace {

using Pixel = std::array<int, 4>;

PixelImage filled(int width, int height, Pixel colour) {
    PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        for (int c : colour)
            image.rgba.push_back(static_cast<std::uint8_t>(c));
    return image;
}

Pixel at(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void put(PixelImage& image, int x, int y, Pixel colour) {
    std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * image.width + x) * 4];
    for (int c = 0; c < 4; ++c)
        p[c] = static_cast<std::uint8_t>(colour[static_cast<std::size_t>(c)]);
}

::testing::AssertionResult near(Pixel actual, Pixel expected, int tolerance = 1) {
    for (std::size_t c = 0; c < 4; ++c)
        if (std::abs(actual[c] - expected[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", "
                   << actual[3] << ") is not near (" << expected[0] << ", " << expected[1] << ", "
                   << expected[2] << ", " << expected[3] << ")";
    return ::testing::AssertionSuccess();
}

TEST(MipChain, ACheckerboardAveragesToGreyAndOddSizesKeepEveryPixelCounted) {
    PixelImage checker = filled(8, 6, {0, 0, 0, 255});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0)
                put(checker, x, y, {255, 255, 255, 255});
    const PixelImage half = halfSize(checker);
    ASSERT_EQ(half.width, 4);
    ASSERT_EQ(half.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(at(half, x, y), {128, 128, 128, 255})) << x << ", " << y;

    // Odd sizes round up, and the uneven share of each source pixel still sums to one.
    const PixelImage odd = halfSize(filled(7, 5, {40, 90, 200, 160}));
    ASSERT_EQ(odd.width, 4);
    ASSERT_EQ(odd.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(at(odd, x, y), {40, 90, 200, 160})) << x << ", " << y;
}

TEST(MipChain, ATransparentBorderGivesNoDarkFringe) {
    // A white square on transparent black, its edge falling inside a 2 x 2 block.
    PixelImage picture = filled(8, 8, {0, 0, 0, 0});
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            put(picture, x, y, {255, 255, 255, 255});
    const PixelImage half = halfSize(picture);
    EXPECT_TRUE(near(at(half, 0, 0), {255, 255, 255, 64}));
    EXPECT_TRUE(near(at(half, 1, 0), {255, 255, 255, 128}));
    EXPECT_TRUE(near(at(half, 1, 1), {255, 255, 255, 255}));

    // The chain's levels, and the picture, give invisible pixels next to an edge its colour,
    // so filtering between them does not darken it either.
    PixelImage ring = filled(16, 16, {0, 0, 0, 0});
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            put(ring, x, y, {250, 20, 20, 255});
    Cardora::App::bleedIntoTransparent(ring);
    EXPECT_TRUE(near(at(ring, 3, 6), {250, 20, 20, 0}));
    EXPECT_TRUE(near(at(ring, 2, 6), {0, 0, 0, 0})); // two pixels away: left alone
    const PixelImage level = mipLevel(ring, 1);
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(near(at(level, 2, 2), {250, 20, 20, 255}));
    EXPECT_TRUE(near(at(level, 1, 1), {250, 20, 20, 0}));
}

TEST(MipChain, TheChainHalvesDownToTheSmallestSide) {
    const PixelImage card = filled(288, 403, {255, 255, 255, 255});
    const auto sizes = chainSizes(card.width, card.height, 32);
    const std::vector<std::pair<int, int>> expected = {{288, 403}, {144, 202}, {72, 101}, {36, 51},
                                                       {18, 26},   {9, 13},    {5, 7}};
    ASSERT_EQ(sizes.size(), expected.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i].width, expected[i].first) << i;
        EXPECT_EQ(sizes[i].height, expected[i].second) << i;
        const PixelImage level = mipLevel(card, i);
        EXPECT_EQ(level.width, expected[i].first) << i;
        EXPECT_EQ(level.height, expected[i].second) << i;
    }
    EXPECT_EQ(chainSizes(card.width, card.height, 2).size(), 3u);
    EXPECT_EQ(chainSizes(8, 8, 32).size(), 1u);
}

TEST(MipChain, SlicedPicturesOnlyHaveLevelsWhereTheirBordersStayWholePixels) {
    struct Case {
        int width, height;
        std::vector<float> borders;
        int levels;
    };
    const Case cases[] = {
        {256, 256, {64, 64, 64, 64}, 6}, // the border reaches one pixel
        {256, 112, {56, 0, 56, 0}, 3},   // 56 = 7 x 8
        {30, 30, {10, 10, 10, 10}, 1},   // 15 is odd
        {30, 30, {10.5f, 10, 10, 10}, 0}, {31, 32, {8, 8, 8, 8}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactLevelLimit(c.width, c.height, c.borders), c.levels)
            << c.width << " x " << c.height << ", border " << c.borders[0];
}

TEST(MipChain, TheLevelDrawnIsTheSmallestNoSmallerThanTheDrawnSize) {
    const std::vector<LevelSize> card = {{288, 403}, {144, 202}, {72, 101}, {36, 51},
                                         {18, 26},   {9, 13},    {5, 7}};
    struct Case {
        float width, height;
        std::size_t level;
    };
    const Case cases[] = {
        {400, 560, 0}, // magnified: the picture itself
        {288, 403, 0},
        {200, 280, 0},
        {144, 202, 1},
        {100, 140, 1},
        {72, 101, 2},
        {50, 70, 2},
        {36, 51, 3},
        {3, 4, 6},
        {60, 150, 1}, // squeezed: the side drawn
                      // larger decides
        {0, 0, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseLevel(card, c.width, c.height), c.level) << c.width << " x " << c.height;

    // Whatever the size, the chosen level is at most twice as wide as drawn.
    for (float width = 5; width <= 288; width += 0.25f) {
        const LevelSize chosen = card[chooseLevel(card, width, width * 1.4f)];
        EXPECT_GE(static_cast<float>(chosen.width) + 0.01f, width);
        EXPECT_LT(static_cast<float>(chosen.width), 2 * width + 1) << width;
    }
}

} // namespace

/*
 * Makes reduced copies of straight-alpha pictures and decides which copy suits a drawn size.
 * chainSizes lists the sizes from the picture down, chooseLevel picks an index in that list, and
 * mipLevel makes the pixels for an index by halving repeatedly and then bleeding once. chainSizes
 * and halfSize round up by the same (n + 1) / 2; if one changed alone, the listed sizes would no
 * longer match the pixels made.
 */
#include "app/window/MipChain.h"

#include <algorithm>
#include <cmath>

namespace Cardora::App {
namespace {

struct Tap {
    int source;
    float weight;
};

// For each of `outSize` pixels, the source pixels it covers and the share of each.
std::vector<std::vector<Tap>> areaTaps(int inSize, int outSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(outSize));
    // Shrinking 5 pixels to 3 gives a step of 5/3: result pixel 0 takes source 0 by 0.6 and source
    // 1 by 0.4, and pixel 1 takes sources 1, 2 and 3 by 0.2, 0.6 and 0.2.
    const double step = static_cast<double>(inSize) / outSize;
    for (int i = 0; i < outSize; ++i) {
        const double from = i * step;
        const double to = (i + 1) * step;
        for (int j = static_cast<int>(std::floor(from)); j < inSize && j < to; ++j) {
            const double overlap = std::min<double>(to, j + 1) - std::max<double>(from, j);
            // Rounding in i * step can leave a sliver of a neighbour that is not really covered;
            // it gets no tap.
            if (overlap > 1e-9)
                taps[static_cast<std::size_t>(i)].push_back(
                    {j, static_cast<float>(overlap / step)});
        }
    }
    return taps;
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace

PixelImage halfSize(const PixelImage& image) {
    if (image.empty())
        return {};
    PixelImage half;
    half.width = (image.width + 1) / 2;
    half.height = (image.height + 1) / 2;
    const auto across = areaTaps(image.width, half.width);
    const auto down = areaTaps(image.height, half.height);

    // Across first, into premultiplied floats: one row of the result per source row.
    const auto rowFloats = static_cast<std::size_t>(half.width) * 4;
    std::vector<float> rows(rowFloats * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
        float* out = &rows[static_cast<std::size_t>(y) * rowFloats];
        for (int x = 0; x < half.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
                const std::uint8_t* p = in + static_cast<std::size_t>(tap.source) * 4;
                // An opaque red pixel beside a transparent one, both with weight 0.5, sums to
                // alpha 127.5 and red 255 * 127.5, so the division further down returns full red
                // at alpha 128.
                const float alpha = p[3] * tap.weight;
                sum[0] += p[0] * alpha;
                sum[1] += p[1] * alpha;
                sum[2] += p[2] * alpha;
                sum[3] += alpha;
            }
            std::copy(sum, sum + 4, out + static_cast<std::size_t>(x) * 4);
        }
    }

    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < half.height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
            const float* row = &rows[static_cast<std::size_t>(tap.source) * rowFloats];
            for (std::size_t i = 0; i < rowFloats; ++i)
                sum[i] += row[i] * tap.weight;
        }
        std::uint8_t* out = &half.rgba[static_cast<std::size_t>(y) * rowFloats];
        for (std::size_t i = 0; i < rowFloats; i += 4) {
            // A sum that rounds to alpha 0 leaves a black invisible pixel, which
            // bleedIntoTransparent can recolour. Testing the rounded byte also keeps the division
            // away from zero, since it is above 0 when the sum is at least 0.5.
            const std::uint8_t alpha = toByte(sum[i + 3]);
            // Colours were weighted by alpha; dividing by the summed alpha gives them back.
            const float unweight = alpha > 0 ? 1.0f / sum[i + 3] : 0.0f;
            out[i] = toByte(sum[i] * unweight);
            out[i + 1] = toByte(sum[i + 1] * unweight);
            out[i + 2] = toByte(sum[i + 2] * unweight);
            out[i + 3] = alpha;
        }
    }
    return half;
}

void bleedIntoTransparent(PixelImage& image) {
    const int w = image.width, h = image.height;
    auto at = [&](int x, int y) { return &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = at(x, y);
            if (p[3] != 0)
                continue;
            // Only visible neighbours are read and only invisible pixels written, so one pass
            // in place reads the picture as it was.
            float sum[3] = {0, 0, 0};
            float weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const std::uint8_t* n = at(nx, ny);
                    if (n[3] == 0)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += static_cast<float>(n[c]) * n[3];
                    weight += n[3];
                }
            // The mean is weighted by alpha, so faint neighbours count for little. A pixel without
            // a visible neighbour keeps its colour: the bleed reaches one pixel out.
            if (weight > 0)
                for (int c = 0; c < 3; ++c)
                    p[c] = toByte(sum[c] / weight);
        }
}

PixelImage mipLevel(PixelImage picture, std::size_t index) {
    // Bleeding only recolours invisible pixels, which weigh nothing when halving, so bleeding
    // the last level alone gives what bleeding every level on the way gives.
    PixelImage level = std::move(picture);
    for (std::size_t i = 0; i < index && !level.empty(); ++i)
        level = halfSize(level);
    bleedIntoTransparent(level);
    return level;
}

std::vector<LevelSize> chainSizes(int width, int height, int maxLevels) {
    std::vector<LevelSize> sizes{{width, height}};
    // The picture itself is in the list, so <= leaves room for maxLevels entries below it. With a
    // high enough limit, 100 x 40 gives 50 x 20, 25 x 10, 13 x 5 and 7 x 3, then stops because 7
    // is small enough.
    while (static_cast<int>(sizes.size()) <= maxLevels && width > 0 && height > 0 &&
           std::max(width, height) > kSmallestSide) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        sizes.push_back({width, height});
    }
    return sizes;
}

int exactLevelLimit(int width, int height, std::span<const float> borders) {
    auto halvesExactly = [](float value, int level) {
        const long step = 1L << level;
        const float whole = std::round(value);
        return std::fabs(value - whole) < 1e-3f && static_cast<long>(whole) % step == 0;
    };
    int level = 0;
    // For 96 x 64 with borders of 12 the limit is 2, because 12 divides by 4 but not by 8. The
    // shifts rule out a size of zero, which would divide by everything, and level < 30 keeps 1L <<
    // level in range where long has 32 bits.
    while (level < 30 && width >> (level + 1) > 0 && height >> (level + 1) > 0 &&
           halvesExactly(static_cast<float>(width), level + 1) &&
           halvesExactly(static_cast<float>(height), level + 1) &&
           std::all_of(borders.begin(), borders.end(),
                       [&](float b) { return halvesExactly(b, level + 1); }))
        ++level;
    return level;
}

std::size_t chooseLevel(std::span<const LevelSize> sizes, float drawnWidth, float drawnHeight) {
    // A hair of slack so a level exactly the drawn size is taken despite rounding.
    constexpr float kSlack = 0.01f;
    // Goes from the smallest level up to level 1. With square levels of 100, 50 and 25, a drawn
    // size of 40 gets index 1; if no reduced level is large enough, or the list is empty, the
    // result is 0.
    for (std::size_t i = sizes.size(); i-- > 1;)
        if (static_cast<float>(sizes[i].width) + kSlack >= drawnWidth &&
            static_cast<float>(sizes[i].height) + kSlack >= drawnHeight)
            return i;
    return 0;
}

} // namespace Cardora::App

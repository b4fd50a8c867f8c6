// The picture generator: shapes that must hold for the game to look right, distinct pictures
// for distinct cards, repeatable bytes, and clear failures.

#include "tests/tools/TestFiles.h"
#include "tools/art/ArtCatalogue.h"
#include "tools/art/ArtGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace Cardora::Tools {
namespace {

class ArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The static pointer takes over ownership from the unique_ptr, so the fonts are opened
        // once for the whole suite and TearDownTestSuite has to delete them.
        fonts = FontLibrary::open(Testing::fontFolder(), error).release();
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    static const ArtAsset& asset(const std::string& path) {
        // The catalogue is kept in a static so that the returned reference stays valid after the
        // call. An unknown path throws, which ends the calling test as failed.
        static const std::vector<ArtAsset> all = artCatalogue();
        for (const ArtAsset& a : all) {
            if (a.path == path) {
                return a;
            }
        }
        throw std::runtime_error("no asset " + path);
    }

    static std::uint8_t alphaAt(const Canvas& canvas, int x, int y) {
        // Drawing may still be pending in the canvas, so it is flushed before the pixel memory is
        // read.
        canvas.flush();
        std::uint32_t pixel;
        std::memcpy(&pixel, canvas.pixelData() + y * canvas.stride() + x * 4, 4);
        // Alpha is the top byte of the 32-bit pixel: 0xff000000 gives 255, and an untouched pixel
        // gives 0.
        return static_cast<std::uint8_t>(pixel >> 24);
    }

    static std::string pixels(const Canvas& canvas) {
        // The raw bytes, row padding included, become one string that can be compared or kept in a
        // set. It is binary data and may contain zero bytes.
        canvas.flush();
        return {reinterpret_cast<const char*>(canvas.pixelData()),
                static_cast<std::size_t>(canvas.stride() * canvas.height())};
    }

    static FontLibrary* fonts;
};

FontLibrary* ArtTest::fonts = nullptr;

TEST_F(ArtTest, CardsAreRoundedAndSlotsLetTheTableShowThrough) {
    struct Case {
        const char* path;
        int centreMin; // alpha range expected in the middle of the picture
        int centreMax;
    };
    // Cards and backs must be fully opaque in the middle. Empty slots must have something drawn
    // there, hence at least 1, yet stay about half transparent or more, hence at most 128.
    const Case cases[] = {
        {"Sprites/Cards/classic/spade1", 255, 255},   {"Sprites/Cards/classic/heart12", 255, 255},
        {"Sprites/Cards/modern/diamond10", 255, 255}, {"Sprites/Cards/Backs/back_purple", 255, 255},
        {"Sprites/Decks/pack_deck_none", 1, 128},     {"Sprites/Decks/pack_deck_rotate", 1, 128},
        {"Sprites/Decks/ace_deck_empty", 1, 128},     {"Sprites/Decks/freecell_deck_empty", 1, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Canvas canvas = renderAsset(asset(c.path), *fonts);
        // Outside the rounded corner nothing is drawn, so the table shows there.
        EXPECT_EQ(alphaAt(canvas, 1, 1), 0);
        // The opposite corner, one pixel in from the last column and row, mirrors the point (1,
        // 1).
        EXPECT_EQ(alphaAt(canvas, canvas.width() - 2, canvas.height() - 2), 0);
        const int centre = alphaAt(canvas, canvas.width() / 2, canvas.height() / 2 + 40);
        EXPECT_GE(centre, c.centreMin);
        EXPECT_LE(centre, c.centreMax);
    }
}

TEST_F(ArtTest, EveryCardOfEveryFaceSetLooksDifferent) {
    std::set<std::string> seen;
    std::size_t faces = 0;
    for (const ArtAsset& a : artCatalogue()) {
        if (a.path.starts_with("Sprites/Cards/") && !a.path.starts_with("Sprites/Cards/Backs/")) {
            ++faces;
            // The insert reports false when an identical picture is already in the set. Since the
            // set spans all face sets, a card must also differ from its counterpart in another
            // set.
            EXPECT_TRUE(seen.insert(pixels(renderAsset(a, *fonts))).second)
                << a.path << " looks exactly like another card";
        }
    }
    // Without this count, a card absent from the catalogue would go unnoticed by the loop.
    EXPECT_EQ(faces, 52 * faceSetNames().size());
}

TEST_F(ArtTest, OutputIsTheSameWhateverTheThreadCountAndMatchesTheBuiltTree) {
    std::vector<ArtAsset> subset;
    for (const char* path : {"Sprites/Cards/classic/club11", "Sprites/Cards/Backs/back_red",
                             "Sprites/Previews/Fronts/modern", "Sprites/UI/logo",
                             "Sprites/Previews/Backgrounds/wood"}) {
        subset.push_back(asset(path));
    }
    const auto root = std::filesystem::path(testing::TempDir()) / "cardora_art_threads";
    // Pictures left by an interrupted run could otherwise stand in for ones that were not written
    // this time.
    std::filesystem::remove_all(root);
    const ArtReport one = generateArt(subset, *fonts, root / "one", 1);
    const ArtReport many = generateArt(subset, *fonts, root / "many", 4);
    ASSERT_TRUE(one.errors.empty());
    ASSERT_TRUE(many.errors.empty());
    EXPECT_EQ(one.written, subset.size());
    for (const ArtAsset& a : subset) {
        SCOPED_TRACE(a.path);
        // The single-threaded file is the reference for both comparisons. It must not be empty,
        // because two empty results would compare equal.
        const auto bytes = Testing::readBytes(root / "one" / (a.path + ".png"));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, Testing::readBytes(root / "many" / (a.path + ".png")));
        EXPECT_EQ(bytes, Testing::readBytes(Testing::assetRoot() / (a.path + ".png")));
    }
    std::filesystem::remove_all(root);
}

TEST_F(ArtTest, UnwritableFolderIsReportedPerPicture) {
    const auto root = std::filesystem::path(testing::TempDir()) / "cardora_art_blocked";
    std::filesystem::remove_all(root);
    // The temporary stream closes at the end of this statement, so a plain file already holds the
    // name when the generator needs a folder there.
    std::ofstream(root.string()) << "a file where the folder should be";
    const std::vector<ArtAsset> subset = {asset("Sprites/UI/close"), asset("Sprites/UI/trophy")};
    const ArtReport report = generateArt(subset, *fonts, root, 2);
    EXPECT_EQ(report.written, 0u);
    // Both errors must be present before the first is read. That one has to name the first asset
    // of the subset, even though two threads do the work.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_NE(report.errors[0].find("Sprites/UI/close"), std::string::npos);
    std::filesystem::remove_all(root);
}

// The card's darkness (0 paper, 1 ink) averaged down to `width` pixels across, as a card
// drawn that small shows it; transparent pixels count as paper.
struct InkMap {
    int width = 0;
    int height = 0;
    std::vector<double> ink;
    // Values are stored row by row. Nothing checks the range, so callers must stay inside width
    // and height.
    double at(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)]; }
};

// Works in two passes: each source pixel becomes a darkness value, then each target pixel takes
// the average of the source area it covers, weighted by overlap.
InkMap inkAtWidth(const Canvas& canvas, int width) {
    canvas.flush();
    const int sw = canvas.width(), sh = canvas.height();
    std::vector<double> source(static_cast<std::size_t>(sw * sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            std::uint32_t p;
            std::memcpy(&p, canvas.pixelData() + y * canvas.stride() + x * 4, 4);
            const double a = (p >> 24) & 0xff;
            // Premultiplied, so over white paper each channel gains the missing alpha.
            const double lum = 0.299 * (((p >> 16) & 0xff) + 255 - a) +
                               0.587 * (((p >> 8) & 0xff) + 255 - a) +
                               0.114 * ((p & 0xff) + 255 - a);
            // The three weights add up to 1, so a transparent pixel comes to 255 in brightness and
            // 0 in ink, while opaque black gives 0 and 1.
            source[static_cast<std::size_t>(y * sw + x)] = 1.0 - lum / 255.0;
        }
    InkMap map;
    map.width = width;
    // The height keeps the proportions: 288 × 403 at a width of 50 gives 69.97, rounded to 70.
    map.height = static_cast<int>(std::lround(static_cast<double>(sh) * width / sw));
    const double fx = static_cast<double>(sw) / map.width,
                 fy = static_cast<double>(sh) / map.height;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            double sum = 0, area = 0;
            // Target pixels seldom line up with source pixels. With fx at 5.76, target column 1
            // covers 5.76 to 11.52: source column 5 counts for 0.24, columns 6 to 10 count fully
            // and column 11 for 0.52. The bounds on sh and sw keep rounding from reading past the
            // picture.
            for (int sy = static_cast<int>(y * fy); sy < sh && sy < (y + 1) * fy; ++sy)
                for (int sx = static_cast<int>(x * fx); sx < sw && sx < (x + 1) * fx; ++sx) {
                    const double w =
                        (std::min((x + 1) * fx, sx + 1.0) - std::max(x * fx, 1.0 * sx)) *
                        (std::min((y + 1) * fy, sy + 1.0) - std::max(y * fy, 1.0 * sy));
                    sum += w * source[static_cast<std::size_t>(sy * sw + sx)];
                    area += w;
                }
            map.ink.push_back(sum / area);
        }
    return map;
}

// The rows of the top-left corner strip that carry ink, as runs [first, last]: the rank, then
// the suit symbol under it.
std::vector<std::pair<int, int>> inkRuns(const InkMap& map, int stripWidth, int stripHeight) {
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    // Rows and columns 0 and 1 are skipped, as the card's edge lies there and is not part of the
    // index.
    for (int y = 2; y < stripHeight; ++y) {
        double row = 0;
        for (int x = 2; x < stripWidth; ++x)
            row += map.at(x, y);
        // The darkness of the whole row is summed, so one pixel of 0.7 or two of 0.35 are enough,
        // while a trace of blur is not.
        const bool inked = row > 0.6;
        if (inked && !inRun)
            runs.push_back({y, y});
        // Both ends are inclusive. If rows 4 to 12 and 15 to 22 carry ink, the runs are [4, 12]
        // and [15, 22]. A run still open at the strip's end stops at its last row.
        if (inked)
            runs.back().second = y;
        inRun = inked;
    }
    return runs;
}

TEST_F(ArtTest, CornerIndicesReadOnTheSmallestCardsAndClubsAndSpadesDifferInShape) {
    // The smallest card a window draws is about 50 pixels wide; the strip holds the corner
    // index and none of the pips.
    constexpr int kSmallest = 50;
    struct Case {
        const char* faceSet;
        int stripWidth, stripHeight;
    };
    // The strip size depends on the face set, since the index takes a different amount of room in
    // each.
    for (const Case& c : {Case{"classic", 13, 30}, Case{"modern", 17, 33}}) {
        SCOPED_TRACE(c.faceSet);
        const std::string folder = std::string("Sprites/Cards/") + c.faceSet + "/";
        std::map<std::string, std::vector<bool>> symbols; // the suit symbol, rows from its top
        for (const char* suit : {"club", "spade"}) {
            SCOPED_TRACE(suit);
            const InkMap map =
                inkAtWidth(renderAsset(asset(folder + suit + "5"), *fonts), kSmallest);
            const auto runs = inkRuns(map, c.stripWidth, c.stripHeight);
            // The rank and the suit symbol are read as runs 0 and 1 below, so fewer than two must
            // stop the test.
            ASSERT_GE(runs.size(), 2u);
            const int rankHeight = runs[0].second - runs[0].first + 1;
            const int suitHeight = runs[1].second - runs[1].first + 1;
            EXPECT_GE(rankHeight, 9);
            EXPECT_GE(suitHeight, 7);
            // Inked pixels, against the symbol's own darkest one so that only the shape
            // counts, not the colour of the ink.
            double darkest = 0;
            for (int y = runs[1].first; y <= runs[1].second; ++y)
                for (int x = 2; x < c.stripWidth; ++x)
                    darkest = std::max(darkest, map.at(x, y));
            std::vector<bool> shape;
            // Ten rows are taken whatever the symbol's height, so that both suits give lists of
            // equal length and can be compared index by index: 11 columns by 10 rows, or 110
            // entries, for classic.
            for (int y = runs[1].first; y < runs[1].first + 10; ++y)
                for (int x = 2; x < c.stripWidth; ++x)
                    shape.push_back(map.at(x, y) > darkest / 2);
            symbols[suit] = shape;
        }
        // Each comparison adds 0 or 1. Only the difference is judged; the covered count just gives
        // the failure message a scale.
        int differing = 0, covered = 0; // pixels inked in one of them, and in either
        for (std::size_t i = 0; i < symbols["club"].size(); ++i) {
            differing += symbols["club"][i] != symbols["spade"][i];
            covered += symbols["club"][i] || symbols["spade"][i];
        }
        // Told apart by eye takes more than a pixel or two of difference at the edges.
        EXPECT_GE(differing, 8) << "a club and a spade look alike in the corner (" << differing
                                << " of " << covered << " pixels differ)";
    }
}

TEST(FontLibrary, MissingFontIsNamed) {
    std::string error;
    const auto fonts =
        FontLibrary::open(std::filesystem::path(testing::TempDir()) / "no-fonts", error);
    EXPECT_EQ(fonts, nullptr);
    // The message has to carry the font's file name, so that whoever runs the tool knows what is
    // absent.
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
}

} // namespace
} // namespace Cardora::Tools

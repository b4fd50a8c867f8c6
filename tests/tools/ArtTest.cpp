// The picture generator: shapes that must hold for the game to look right, distinct pictures
// for distinct cards, repeatable bytes, and clear failures.

#include "tests/tools/TestFiles.h"
#include "tools/art/ArtCatalogue.h"
#include "tools/art/ArtGenerator.h"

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
        fonts = FontLibrary::open(Testing::fontFolder(), error).release();
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    static const ArtAsset& asset(const std::string& path) {
        static const std::vector<ArtAsset> all = artCatalogue();
        for (const ArtAsset& a : all) {
            if (a.path == path) {
                return a;
            }
        }
        throw std::runtime_error("no asset " + path);
    }

    static std::uint8_t alphaAt(const Canvas& canvas, int x, int y) {
        canvas.flush();
        std::uint32_t pixel;
        std::memcpy(&pixel, canvas.pixelData() + y * canvas.stride() + x * 4, 4);
        return static_cast<std::uint8_t>(pixel >> 24);
    }

    static std::string pixels(const Canvas& canvas) {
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
            EXPECT_TRUE(seen.insert(pixels(renderAsset(a, *fonts))).second)
                << a.path << " looks exactly like another card";
        }
    }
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
    std::filesystem::remove_all(root);
    const ArtReport one = generateArt(subset, *fonts, root / "one", 1);
    const ArtReport many = generateArt(subset, *fonts, root / "many", 4);
    ASSERT_TRUE(one.errors.empty());
    ASSERT_TRUE(many.errors.empty());
    EXPECT_EQ(one.written, subset.size());
    for (const ArtAsset& a : subset) {
        SCOPED_TRACE(a.path);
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
    std::ofstream(root.string()) << "a file where the folder should be";
    const std::vector<ArtAsset> subset = {asset("Sprites/UI/close"), asset("Sprites/UI/trophy")};
    const ArtReport report = generateArt(subset, *fonts, root, 2);
    EXPECT_EQ(report.written, 0u);
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_NE(report.errors[0].find("Sprites/UI/close"), std::string::npos);
    std::filesystem::remove_all(root);
}

TEST(FontLibrary, MissingFontIsNamed) {
    std::string error;
    const auto fonts =
        FontLibrary::open(std::filesystem::path(testing::TempDir()) / "no-fonts", error);
    EXPECT_EQ(fonts, nullptr);
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
}

} // namespace
} // namespace Cardora::Tools

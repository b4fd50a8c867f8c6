// The generated tree against the tools' catalogues and the written catalogue in
// assets/README.md: every path the game may load exists with the documented size and format,
// and nothing is generated that the catalogue does not describe.

#include "tests/tools/TestFiles.h"
#include "tools/art/ArtCatalogue.h"
#include "tools/sound/SoundCatalogue.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace Cardora::Tools {
namespace {

using Testing::assetRoot;

// The size stays as written text; the test that uses it decides whether to read it as a picture or
// a sound.
struct CatalogueRow {
    std::string size; // "288 × 403" for pictures, "0.40 s" for sounds
};

// Reads every table row of the written catalogue whose first cell is a resource path in
// backticks, expanding the one pattern row of the card faces.
std::map<std::string, CatalogueRow> readWrittenCatalogue() {
    std::map<std::string, CatalogueRow> rows;
    std::ifstream file(Testing::catalogueFile());
    // Group 1 is the path without its backticks and group 2 the second cell without the space
    // before the closing bar. Headings, separator rows and rows about other things do not match
    // and are skipped.
    const std::regex row(R"(^\| `((?:Sprites|Audio)/[^`]+)` \| ([^|]+?) \|)");
    std::string line;
    while (std::getline(file, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) {
            continue;
        }
        // The match only points into the line buffer, so path and size are copied out before the
        // next line overwrites it.
        const std::string path = m[1];
        // This one row stands for 4 suits of 13 ranks, so it yields 52 entries per face set, all
        // with the same size.
        if (path == "Sprites/Cards/<face set>/<suit><rank>") {
            for (const std::string& set : faceSetNames()) {
                for (const char* suit : {"spade", "heart", "club", "diamond"}) {
                    for (int rank = 1; rank <= 13; ++rank) {
                        rows["Sprites/Cards/" + set + "/" + suit + std::to_string(rank)] = {m[2]};
                    }
                }
            }
        } else {
            rows[path] = {m[2]};
        }
    }
    // If the catalogue cannot be opened, the map comes back empty and the exact-match test then
    // reports every generated path as not catalogued.
    return rows;
}

// Every picture and sound under the tree as a resource path (no extension). The build's own
// bookkeeping may share the folder; it is neither a picture nor a sound.
std::set<std::string> generatedPaths() {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetRoot())) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".png" && extension != ".wav")) {
            continue;
        }
        // Paths are made relative to the root, lose their extension and use forward slashes on
        // every platform, so "logo.png" in Sprites/UI becomes "Sprites/UI/logo", the same form as
        // in the catalogues.
        std::filesystem::path relative = entry.path().lexically_relative(assetRoot());
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    return paths;
}

TEST(AssetTree, EveryPictureExistsWithItsSizeAndAlpha) {
    for (const ArtAsset& asset : artCatalogue()) {
        SCOPED_TRACE(asset.path);
        const auto header =
            Testing::readPngHeader(Testing::readBytes(assetRoot() / (asset.path + ".png")));
        // The header is dereferenced next, so an unreadable picture has to end the test here.
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->width, static_cast<std::uint32_t>(asset.width));
        EXPECT_EQ(header->height, static_cast<std::uint32_t>(asset.height));
        EXPECT_EQ(header->bitDepth, 8);
        // In PNG, colour type 2 is RGB and 6 is RGB with alpha. An opaque picture must therefore
        // carry no alpha channel at all, not just one filled with 255.
        EXPECT_EQ(header->colourType, asset.opacity == Opacity::Opaque ? 2 : 6);
    }
}

TEST(AssetTree, WrittenCatalogueMatchesTheTreeExactly) {
    const auto written = readWrittenCatalogue();
    const auto generated = generatedPaths();
    // The comparison runs both ways: this loop finds files without a row, the second finds rows
    // without a file. Here a failure only gets noted, so all such files are listed.
    for (const std::string& path : generated) {
        EXPECT_TRUE(written.contains(path)) << path << " is generated but not catalogued";
    }
    const std::regex pictureSize(R"((\d+) × (\d+))");
    const std::regex soundLength(R"(([\d.]+) s)");
    for (const auto& [path, row] : written) {
        SCOPED_TRACE(path);
        // Going on would read a file that does not exist, so the first absent one ends the test.
        ASSERT_TRUE(generated.contains(path)) << "catalogued but not generated";
        std::smatch m;
        if (path.starts_with("Audio/")) {
            ASSERT_TRUE(std::regex_match(row.size, m, soundLength)) << row.size;
            const auto wav = Testing::readWav(Testing::readBytes(assetRoot() / (path + ".wav")));
            ASSERT_TRUE(wav.has_value());
            // Dividing all samples by the rate gives the length when there is one channel: 17640
            // samples at 44100 per second last 0.40 s.
            const double seconds = static_cast<double>(wav->samples.size()) / wav->sampleRate;
            // Lengths written with two decimals can be off by up to 0.005 through rounding, and
            // the tolerance lies just above that.
            EXPECT_NEAR(seconds, std::stod(m[1]), 0.006);
        } else {
            ASSERT_TRUE(std::regex_match(row.size, m, pictureSize)) << row.size;
            const auto header =
                Testing::readPngHeader(Testing::readBytes(assetRoot() / (path + ".png")));
            ASSERT_TRUE(header.has_value());
            EXPECT_EQ(header->width, std::stoul(m[1]));
            EXPECT_EQ(header->height, std::stoul(m[2]));
        }
    }
}

TEST(AssetTree, EveryChoicePreviewHasItsRealPicture) {
    // A preview's name is the choice's name, and the same name loads the real picture.
    const std::pair<const char*, const char*> groups[] = {
        {"Sprites/Previews/Backgrounds/", "Sprites/Backgrounds/"},
        {"Sprites/Previews/Backs/", "Sprites/Cards/Backs/"},
    };
    const auto generated = generatedPaths();
    std::size_t previews = 0;
    for (const std::string& path : generated) {
        for (const auto& [previewPrefix, realPrefix] : groups) {
            if (path.starts_with(previewPrefix)) {
                ++previews;
                // Only the prefix is exchanged: "Sprites/Previews/Backgrounds/wood" asks for
                // "Sprites/Backgrounds/wood".
                const std::string name = path.substr(std::string(previewPrefix).size());
                EXPECT_TRUE(generated.contains(realPrefix + name)) << path;
            }
        }
        // A front preview is named after a whole face set, not a single picture, so the set's
        // first and last cards, spade1 and diamond13, are looked up in its place.
        if (path.starts_with("Sprites/Previews/Fronts/")) {
            ++previews;
            const std::string set = path.substr(std::string("Sprites/Previews/Fronts/").size());
            EXPECT_TRUE(generated.contains("Sprites/Cards/" + set + "/spade1")) << path;
            EXPECT_TRUE(generated.contains("Sprites/Cards/" + set + "/diamond13")) << path;
        }
    }
    // The loop starts from the previews that exist, so only this total reveals a choice that has
    // none.
    EXPECT_EQ(previews, backgroundNames().size() + cardBackNames().size() + faceSetNames().size());
}

TEST(AssetTree, NamesTheGameAsksForExist) {
    // The list is written by hand and does not come from the catalogues. Renaming a picture
    // consistently in the generator and the written catalogue would satisfy the other tests but
    // still fail here.
    const char* required[] = {
        "Sprites/Decks/pack_deck_none",
        "Sprites/Decks/pack_deck_rotate",
        "Sprites/Cards/classic/heart12",
        "Sprites/Cards/modern/club1",
        "Sprites/UI/logo",
        "Sprites/UI/particle_star",
        "Sprites/UI/switch_on",
        "Sprites/UI/switch_off",
        "Audio/button_click",
        "Audio/error",
        "Audio/move",
        "Audio/move_to_waste",
        "Audio/move_to_pack",
        "Audio/move_to_ace_0",
        "Audio/move_to_ace_7",
        "Audio/win",
        "Audio/hint",
        "Audio/window_open",
        "Audio/window_close",
        "Audio/logo_jingle",
        "Audio/music_loop",
    };
    const auto generated = generatedPaths();
    for (const char* path : required) {
        EXPECT_TRUE(generated.contains(path)) << path;
    }
}

TEST(AssetTree, FontsAreCopiedUnchanged) {
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(font);
        const auto copy = Testing::readBytes(assetRoot() / "Fonts" / font);
        // Two empty results would compare equal, so the copy must first be shown to hold data.
        EXPECT_FALSE(copy.empty());
        EXPECT_EQ(copy, Testing::readBytes(Testing::fontFolder() / font));
    }
}

} // namespace
} // namespace Cardora::Tools

// Draws every picture of the game into a folder tree:
//   cardora_make_art --out FOLDER --fonts FONT_FOLDER [--threads N] [--only PREFIX] [--list]
// --list prints "path width height" for every picture instead of drawing.

#include "tools/art/ArtCatalogue.h"
#include "tools/art/ArtGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Cardora::Tools;

namespace {

// An empty only keeps every picture, since every path starts with the empty text. threads is
// handed to generateArt as it is, 0 included.
struct Options {
    std::string out;
    std::string fonts;
    std::string only;
    unsigned threads = 0;
    bool list = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last without its value matches none of the branches below that need
        // one, so it falls to the final branch and is reported as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            options.list = true;
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--fonts" && hasValue) {
            options.fonts = argv[++i];
        } else if (arg == "--only" && hasValue) {
            options.only = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            // Text that does not begin with a number gives 0, the same as leaving the option out.
            options.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "cardora_make_art: unknown or incomplete option '%s'\n", argv[i]);
            return false;
        }
    }
    // Listing touches neither folder, so only drawing needs both.
    if (!options.list && (options.out.empty() || options.fonts.empty())) {
        std::fprintf(stderr, "usage: cardora_make_art --out FOLDER --fonts FONT_FOLDER "
                             "[--threads N] [--only PREFIX] [--list]\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    std::vector<ArtAsset> assets;
    for (ArtAsset& asset : artCatalogue()) {
        // This is a plain text prefix, not a folder match: "ab" keeps "abc/x" as well as "ab/x".
        if (asset.path.starts_with(options.only)) {
            assets.push_back(std::move(asset));
        }
    }
    if (options.list) {
        for (const ArtAsset& asset : assets) {
            std::printf("%s %d %d\n", asset.path.c_str(), asset.width, asset.height);
        }
        return 0;
    }
    // Set inside the block but returned after it, once fonts has been destroyed.
    int status = 0;
    {
        std::string error;
        const auto fonts = FontLibrary::open(options.fonts, error);
        if (!fonts) {
            std::fprintf(stderr, "cardora_make_art: %s\n", error.c_str());
            return 1;
        }
        const ArtReport report = generateArt(assets, *fonts, options.out, options.threads);
        for (const std::string& line : report.errors) {
            std::fprintf(stderr, "cardora_make_art: %s\n", line.c_str());
        }
        // Exit code 1 means that the fonts did not open or that drawing reported at least one
        // error; 2 stands for a bad command line.
        status = report.errors.empty() ? 0 : 1;
    }
    return status;
}

// Synthesises every sound of the game into a folder tree:
//   cardora_make_sound --out FOLDER [--threads N] [--only PREFIX] [--list]
// --list prints the resource path of every sound instead of writing.

#include "tools/sound/SoundCatalogue.h"
#include "tools/sound/SoundGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Cardora::Tools;

int main(int argc, char** argv) {
    std::string out;
    std::string only;
    unsigned threads = 0;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last falls through to the error branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--list") {
            list = true;
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            // Text that does not start with a number parses as 0, which generateSounds takes as
            // one worker per processor.
            threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "cardora_make_sound: unknown or incomplete option '%s'\n",
                         argv[i]);
            return 2;
        }
    }
    // Listing writes nothing, so only a real run needs the folder.
    if (!list && out.empty()) {
        std::fprintf(stderr, "usage: cardora_make_sound --out FOLDER [--threads N] [--only PREFIX] "
                             "[--list]\n");
        return 2;
    }
    std::vector<SoundAsset> sounds;
    // The temporary catalogue lives until the loop ends, so its entries can be moved out instead
    // of copied. Without --only the prefix is empty and every path matches.
    for (SoundAsset& sound : soundCatalogue()) {
        if (sound.path.starts_with(only)) {
            sounds.push_back(std::move(sound));
        }
    }
    if (list) {
        for (const SoundAsset& sound : sounds) {
            std::printf("%s\n", sound.path.c_str());
        }
        return 0;
    }
    // A prefix that matches nothing passes an empty list, which yields no errors and exit code 0.
    const SoundReport report = generateSounds(sounds, out, threads);
    for (const std::string& line : report.errors) {
        std::fprintf(stderr, "cardora_make_sound: %s\n", line.c_str());
    }
    // Exit codes: 0 when every selected sound was written, 1 when at least one failed, 2 for bad
    // arguments. One failure does not stop the remaining sounds.
    return report.errors.empty() ? 0 : 1;
}

#pragma once

// Synthesises a list of sounds into a folder tree, several at a time.

#include "tools/sound/SoundCatalogue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Cardora::Tools {

struct SoundReport {
    std::size_t written = 0;
    std::vector<std::string> errors; // one sentence per sound that could not be written
};

// Writes every sound to `<root>/<path>.wav` using up to `threads` workers (0: one per
// processor). The bytes of each file do not depend on the thread count.
SoundReport generateSounds(const std::vector<SoundAsset>& sounds, const std::filesystem::path& root,
                           unsigned threads);

} // namespace Cardora::Tools

#pragma once

// Draws a list of pictures into a folder tree, several at a time.

#include "tools/art/ArtCatalogue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Cardora::Tools {

struct ArtReport {
    std::size_t written = 0;
    std::vector<std::string> errors; // one sentence per picture that could not be written
};

// Renders every asset to `<root>/<path>.png` using up to `threads` worker threads (0: one per
// processor). The bytes of each file depend only on the asset, never on the thread count.
ArtReport generateArt(const std::vector<ArtAsset>& assets, const FontLibrary& fonts,
                      const std::filesystem::path& root, unsigned threads);

// Renders one asset to a canvas without writing it.
Canvas renderAsset(const ArtAsset& asset, const FontLibrary& fonts);

} // namespace Cardora::Tools

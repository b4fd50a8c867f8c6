#pragma once

// Every picture the game loads: its resource path (the engine reads `<assets>/<path>.png`),
// its size in pixels and how to draw it. The list is the single source of truth for the
// generator, for the catalogue in assets/README.md and for the tests that check both.

#include "tools/art/Canvas.h"
#include "tools/art/FontLibrary.h"

#include <functional>
#include <string>
#include <vector>

namespace Cardora::Tools {

struct ArtAsset {
    std::string path;
    int width;
    int height;
    Opacity opacity;
    // Draws the picture onto a fresh, fully transparent canvas of the asset's size.
    std::function<void(const Canvas&, const FontLibrary&)> draw;
};

std::vector<ArtAsset> artCatalogue();

// The unstretched margin of "Sprites/UI/panel" when drawn as a 9-slice.
inline constexpr int kPanelBorder = 64;

// Names of the appearance choices, in the order the settings window lists them.
std::vector<std::string> backgroundNames();
std::vector<std::string> cardBackNames();
std::vector<std::string> faceSetNames();

} // namespace Cardora::Tools

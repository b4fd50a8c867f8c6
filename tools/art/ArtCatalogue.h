#pragma once

// Every picture the game loads: its resource path (the engine reads `<assets>/<path>.png`),
// its size in pixels and how to draw it. The list is the single source of truth for the
// generator, for the catalogue in assets/README.md and for the tests that check both.

#include "tools/art/Canvas.h"
#include "tools/art/FontLibrary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::Tools {

// Margins in pixels that stay unstretched when a picture is drawn as a 9-slice.
struct SliceBorders {
    int left = 0, bottom = 0, right = 0, top = 0;
};

struct ArtAsset {
    std::string path;
    int width;
    int height;
    Opacity opacity;
    // Draws the picture onto a fresh, fully transparent canvas of the asset's size.
    std::function<void(const Canvas&, const FontLibrary&)> draw;
    // Written beside the picture as `<path>.slice` ("left bottom right top") for the window.
    std::optional<SliceBorders> slice;
};

std::vector<ArtAsset> artCatalogue();

// The unstretched margin of "Sprites/UI/panel" when drawn as a 9-slice.
inline constexpr int kPanelBorder = 64;
// The unstretched caps of the window buttons, left and right.
inline constexpr int kButtonCap = 56;
// The unstretched corners of "Sprites/UI/focus_frame".
inline constexpr int kFocusFrameBorder = 24;
// How far "Sprites/UI/drop_glow" reaches beyond the card it surrounds, and its unstretched
// corners.
inline constexpr int kDropGlowOutset = 14;
inline constexpr int kDropGlowBorder = 40;

// Names of the appearance choices, in the order the settings window lists them.
std::vector<std::string> backgroundNames();
std::vector<std::string> cardBackNames();
std::vector<std::string> faceSetNames();

} // namespace Cardora::Tools

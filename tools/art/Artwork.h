#pragma once

// The drawing functions behind the catalogue, other than the card faces (CardFaces.h). Each
// draws onto a fresh transparent canvas of the size the catalogue gives it.

#include "tools/art/CardFaces.h"

#include <string>

namespace Cardora::Tools {

// Card backs, named as in the catalogue: "back_blue", "back_red", "back_green", "back_purple".
void drawCardBack(const Canvas& canvas, const std::string& name);

// Table backgrounds: "felt_green", "felt_blue", "felt_red", "wood"; drawn opaque.
void drawTable(const Canvas& canvas, const std::string& name);

enum class SlotKind { PackNone, PackRotate, Tableau, TableauKing, Foundation, FreeCell, Waste };
void drawPileSlot(const Canvas& canvas, const FontLibrary& fonts, SlotKind kind);

// Thumbnails of the appearance choices.
void drawTablePreview(const Canvas& canvas, const std::string& name);
void drawBackPreview(const Canvas& canvas, const std::string& name);
void drawFaceSetPreview(const Canvas& canvas, const FontLibrary& fonts, FaceSet set);

enum class Icon {
    NewGame,
    Settings,
    Hint,
    Undo,
    AutoComplete,
    Timer,
    Score,
    Moves,
};
// White glyphs on transparent ground, meant to be tinted by the scene.
void drawIcon(const Canvas& canvas, Icon icon);

void drawSwitch(const Canvas& canvas, bool on);
void drawRadio(const Canvas& canvas, bool on);
void drawCheckMark(const Canvas& canvas);
void drawCloseButton(const Canvas& canvas);
// A window background for 9-slice stretching; `border` is the unstretched margin.
void drawPanel(const Canvas& canvas, int border);
void drawButton(const Canvas& canvas, bool primary);
void drawStarParticle(const Canvas& canvas);
void drawTrophy(const Canvas& canvas);
// A rating star: gold when filled, a pale outline when not.
void drawRateStar(const Canvas& canvas, bool filled);
// The keyboard focus ring: white, to be tinted by the scene; drawn as a 9-slice.
void drawFocusFrame(const Canvas& canvas);
// The glow around the pile a dragged card would land on: white, tinted by the scene; a 9-slice.
void drawDropGlow(const Canvas& canvas);

void drawLogo(const Canvas& canvas, const FontLibrary& fonts);
void drawLogoBackground(const Canvas& canvas);
void drawAppIcon(const Canvas& canvas, const FontLibrary& fonts);

enum class Game { Klondike, Spider, Freecell };
// The chooser's button picture of a game.
void drawGameIcon(const Canvas& canvas, const FontLibrary& fonts, Game game);

} // namespace Cardora::Tools

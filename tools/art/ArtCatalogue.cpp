/*
 * Builds the list of pictures as data: an entry holds a path, a size, an opacity and a drawing
 * function that runs only when a caller renders it. artCatalogue passes one vector through the
 * group builders in turn, and they append to it, mostly through add. The public name lists drive
 * the loops for backs and backgrounds, so full pictures and thumbnails stay in step. Stretchable
 * pictures get their slice borders just after they are appended, which makes the order of those
 * statements matter.
 */
#include "tools/art/ArtCatalogue.h"

#include "tools/art/Artwork.h"
#include "tools/art/CardFaces.h"

namespace Cardora::Tools {

namespace {

constexpr Suit kSuits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};

// Two sets of four suits and thirteen ranks give 104 entries. A path ends in the suit name
// followed directly by the rank without padding, so ranks run from 1 to 13 in the file names too.
void addCardFaces(std::vector<ArtAsset>& list) {
    for (const FaceSet set : {FaceSet::Classic, FaceSet::Modern}) {
        for (const Suit suit : kSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                // The lambda holds copies of set, suit and rank because it runs long after these
                // loop variables are gone. A reference capture would dangle.
                list.push_back({"Sprites/Cards/" + faceSetName(set) + "/" + suitName(suit) +
                                    std::to_string(rank),
                                kCardWidth, kCardHeight, Opacity::Transparent,
                                [set, suit, rank](const Canvas& c, const FontLibrary& f) {
                                    if (set == FaceSet::Classic) {
                                        drawClassicFace(c, f, suit, rank);
                                    } else {
                                        drawModernFace(c, f, suit, rank);
                                    }
                                },
                                std::nullopt});
            }
        }
    }
}

// Appends an entry without slice borders; a caller that needs them sets them on list.back()
// afterwards. The path and the drawing function are taken by value and moved in, so temporaries
// are not copied again.
void add(std::vector<ArtAsset>& list, std::string path, int width, int height,
         std::function<void(const Canvas&, const FontLibrary&)> draw,
         Opacity opacity = Opacity::Transparent) {
    list.push_back({std::move(path), width, height, opacity, std::move(draw), std::nullopt});
}

// The name serves both as the end of the path and as the argument of the drawing function, so a
// name added to either list must also be one that drawCardBack or drawTable knows.
void addCardBacksAndTables(std::vector<ArtAsset>& list) {
    for (const std::string& name : cardBackNames()) {
        add(list, "Sprites/Cards/Backs/" + name, kCardWidth, kCardHeight,
            [name](const Canvas& c, const FontLibrary&) { drawCardBack(c, name); });
    }
    for (const std::string& name : backgroundNames()) {
        // Backgrounds cover the whole 1080 x 1920 design and leave nothing to show through, hence
        // the explicit opacity in place of add's transparent default.
        add(
            list, "Sprites/Backgrounds/" + name, 1080, 1920,
            [name](const Canvas& c, const FontLibrary&) { drawTable(c, name); }, Opacity::Opaque);
    }
}

void addPileSlots(std::vector<ArtAsset>& list) {
    const std::pair<const char*, SlotKind> slots[] = {
        {"pack_deck_none", SlotKind::PackNone},   {"pack_deck_rotate", SlotKind::PackRotate},
        {"bottom_deck_empty", SlotKind::Tableau}, {"bottom_deck_king", SlotKind::TableauKing},
        {"ace_deck_empty", SlotKind::Foundation}, {"freecell_deck_empty", SlotKind::FreeCell},
        {"waste_deck_empty", SlotKind::Waste},
    };
    for (const auto& [name, kind] : slots) {
        // The init capture copies the structured binding into the lambda, which outlives the local
        // array. The std::string in the path is needed because two C strings cannot be joined with
        // +.
        add(list, std::string("Sprites/Decks/") + name, kCardWidth, kCardHeight,
            [kind = kind](const Canvas& c, const FontLibrary& f) { drawPileSlot(c, f, kind); });
    }
}

// One thumbnail size for backgrounds, backs and face sets alike.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 224;

// Walks the same name lists as the full pictures, so a new background or back gets its thumbnail
// entry here without further edits. The face sets are listed by enum value, so a new one must be
// added to this loop and to the one in addCardFaces.
void addPreviews(std::vector<ArtAsset>& list) {
    for (const std::string& name : backgroundNames()) {
        add(list, "Sprites/Previews/Backgrounds/" + name, kPreviewWidth, kPreviewHeight,
            [name](const Canvas& c, const FontLibrary&) { drawTablePreview(c, name); });
    }
    for (const std::string& name : cardBackNames()) {
        add(list, "Sprites/Previews/Backs/" + name, kPreviewWidth, kPreviewHeight,
            [name](const Canvas& c, const FontLibrary&) { drawBackPreview(c, name); });
    }
    for (const FaceSet set : {FaceSet::Classic, FaceSet::Modern}) {
        add(list, "Sprites/Previews/Fronts/" + faceSetName(set), kPreviewWidth, kPreviewHeight,
            [set](const Canvas& c, const FontLibrary& f) { drawFaceSetPreview(c, f, set); });
    }
}

void addUi(std::vector<ArtAsset>& list) {
    const std::string ui = "Sprites/UI/";
    for (const bool on : {true, false}) {
        const std::string state = on ? "on" : "off";
        add(list, ui + "switch_" + state, 160, 88,
            [on](const Canvas& c, const FontLibrary&) { drawSwitch(c, on); });
        add(list, ui + "radio_" + state, 64, 64,
            [on](const Canvas& c, const FontLibrary&) { drawRadio(c, on); });
    }
    add(list, ui + "check_mark", 80, 80,
        [](const Canvas& c, const FontLibrary&) { drawCheckMark(c); });
    const std::pair<const char*, Icon> panelIcons[] = {
        {"icon_new_game", Icon::NewGame},
        {"icon_settings", Icon::Settings},
        {"icon_hint", Icon::Hint},
        {"icon_undo", Icon::Undo},
        {"icon_auto_complete", Icon::AutoComplete},
    };
    for (const auto& [name, icon] : panelIcons) {
        add(list, ui + name, 128, 128,
            [icon = icon](const Canvas& c, const FontLibrary&) { drawIcon(c, icon); });
    }
    // These go through the same drawIcon as the panel icons but on a 64 pixel canvas instead of
    // 128; the function receives no size apart from the canvas.
    const std::pair<const char*, Icon> miniIcons[] = {
        {"icon_timer", Icon::Timer}, {"icon_score", Icon::Score}, {"icon_moves", Icon::Moves}};
    for (const auto& [name, icon] : miniIcons) {
        add(list, ui + name, 64, 64,
            [icon = icon](const Canvas& c, const FontLibrary&) { drawIcon(c, icon); });
    }
    add(list, ui + "close", 96, 96,
        [](const Canvas& c, const FontLibrary&) { drawCloseButton(c); });
    add(list, ui + "panel", 256, 256,
        [](const Canvas& c, const FontLibrary&) { drawPanel(c, kPanelBorder); });
    // list.back() is the panel only while nothing is appended in between; an add placed before
    // this line would give the borders to another picture. With 64 on each side of 256 pixels, the
    // middle 128 stretch.
    list.back().slice = SliceBorders{kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder};
    add(list, ui + "button_primary", 256, 112,
        [](const Canvas& c, const FontLibrary&) { drawButton(c, true); });
    // Only the left and right caps are fixed: 256 - 2 * 56 leaves 144 pixels to stretch across.
    // The zero bottom and top mean no margin is kept in height.
    list.back().slice = SliceBorders{kButtonCap, 0, kButtonCap, 0};
    add(list, ui + "button_secondary", 256, 112,
        [](const Canvas& c, const FontLibrary&) { drawButton(c, false); });
    list.back().slice = SliceBorders{kButtonCap, 0, kButtonCap, 0};
    add(list, ui + "focus_frame", 64, 64,
        [](const Canvas& c, const FontLibrary&) { drawFocusFrame(c); });
    // Corners of 24 on a 64 pixel picture leave a 16 pixel middle; a larger border must stay below
    // half the size to leave any.
    list.back().slice =
        SliceBorders{kFocusFrameBorder, kFocusFrameBorder, kFocusFrameBorder, kFocusFrameBorder};
    add(list, ui + "drop_glow", 96, 96,
        [](const Canvas& c, const FontLibrary&) { drawDropGlow(c); });
    list.back().slice =
        SliceBorders{kDropGlowBorder, kDropGlowBorder, kDropGlowBorder, kDropGlowBorder};
    add(list, ui + "particle_star", 64, 64,
        [](const Canvas& c, const FontLibrary&) { drawStarParticle(c); });
    add(list, ui + "trophy", 256, 256, [](const Canvas& c, const FontLibrary&) { drawTrophy(c); });
    for (const bool filled : {true, false}) {
        // The parentheses are required, since + binds tighter than the conditional operator.
        add(list, ui + (filled ? "rate_star_on" : "rate_star_off"), 128, 128,
            [filled](const Canvas& c, const FontLibrary&) { drawRateStar(c, filled); });
    }
    add(list, ui + "logo", 960, 560, [](const Canvas& c, const FontLibrary& f) { drawLogo(c, f); });
    add(
        list, ui + "logo_background", 1080, 1920,
        [](const Canvas& c, const FontLibrary&) { drawLogoBackground(c); }, Opacity::Opaque);
    add(list, ui + "app_icon", 256, 256,
        [](const Canvas& c, const FontLibrary& f) { drawAppIcon(c, f); });
    const std::pair<const char*, Game> games[] = {{"game_klondike", Game::Klondike},
                                                  {"game_spider", Game::Spider},
                                                  {"game_freecell", Game::Freecell}};
    for (const auto& [name, game] : games) {
        add(list, ui + name, 256, 256,
            [game = game](const Canvas& c, const FontLibrary& f) { drawGameIcon(c, f, game); });
    }
}

} // namespace

std::vector<std::string> backgroundNames() {
    return {"felt_green", "felt_blue", "felt_red", "wood"};
}

std::vector<std::string> cardBackNames() {
    return {"back_blue", "back_red", "back_green", "back_purple"};
}

std::vector<std::string> faceSetNames() {
    return {"classic", "modern"};
}

// Paths must stay unique across the groups, because each one names an output file and a second
// entry would write to the same place.
std::vector<ArtAsset> artCatalogue() {
    std::vector<ArtAsset> list;
    addCardFaces(list);
    addCardBacksAndTables(list);
    addPileSlots(list);
    addPreviews(list);
    addUi(list);
    return list;
}

} // namespace Cardora::Tools

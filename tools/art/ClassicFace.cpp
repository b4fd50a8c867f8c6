#include "tools/art/CardFaces.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Cardora::Tools {

namespace {

constexpr Rgb kPaper = rgb(0xFFFDF6);
constexpr Rgb kRedInk = rgb(0xC8102E);
constexpr Rgb kBlackInk = rgb(0x1B1B1F);

Rgb inkOf(Suit suit) {
    return isRed(suit) ? kRedInk : kBlackInk;
}

// The corner's club and spade, drawn for reading at a few pixels rather than for looks: the
// club's three lobes fuller and further apart, the spade's point long and narrow, so the top
// of the symbol alone tells them apart. Other suits use their usual shape.
void cornerSuit(cairo_t* cr, Suit suit, double cx, double cy, double height, Rgb ink) {
    if (suit != Suit::Club && suit != Suit::Spade) {
        fillSuit(cr, suit, cx, cy, height, ink);
        return;
    }
    constexpr double full = 2.0 * std::numbers::pi;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (suit == Suit::Club) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.0, -0.26, 0.24, 0.0, full);
        cairo_new_sub_path(cr);
        cairo_arc(cr, -0.29, 0.1, 0.22, 0.0, full);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.29, 0.1, 0.22, 0.0, full);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.0, 0.02, 0.12, 0.0, full);
        cairo_move_to(cr, 0.05, 0.05);
        cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.44, 0.2, 0.5);
        cairo_line_to(cr, -0.2, 0.5);
        cairo_curve_to(cr, -0.1, 0.44, -0.05, 0.3, -0.05, 0.05);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 0.0, -0.5);
        cairo_curve_to(cr, 0.06, -0.34, 0.5, -0.06, 0.5, 0.15);
        cairo_curve_to(cr, 0.5, 0.32, 0.37, 0.38, 0.25, 0.38);
        cairo_curve_to(cr, 0.14, 0.38, 0.07, 0.33, 0.04, 0.27);
        cairo_curve_to(cr, 0.06, 0.38, 0.12, 0.46, 0.2, 0.5);
        cairo_line_to(cr, -0.2, 0.5);
        cairo_curve_to(cr, -0.12, 0.46, -0.06, 0.38, -0.04, 0.27);
        cairo_curve_to(cr, -0.07, 0.33, -0.14, 0.38, -0.25, 0.38);
        cairo_curve_to(cr, -0.37, 0.38, -0.5, 0.32, -0.5, 0.15);
        cairo_curve_to(cr, -0.5, -0.06, -0.06, -0.34, 0.0, -0.5);
        cairo_close_path(cr);
    }
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Rank and suit in the top-left corner; the caller turns the card to draw the bottom-right one.
// Sized to be read on the smallest card a window shows (about 50 pixels wide, a sixth of this
// picture): the rank about ten pixels tall there, the suit eight, filling the margin beside
// the pips.
void cornerIndex(cairo_t* cr, const FontLibrary& fonts, Suit suit, int rank) {
    setColor(cr, inkOf(suit));
    centredText(cr, fonts, Typeface::SerifBold, 76.0, rankLabel(rank), 33.0, 48.0, 54.0);
    cornerSuit(cr, suit, 33.0, 114.0, 46.0, inkOf(suit));
}

struct Pip {
    double column; // 0 left, 0.5 centre, 1 right
    double row;    // 0 top … 1 bottom
};

std::vector<Pip> pipLayout(int rank) {
    const Pip top{0.5, 0.0}, mid{0.5, 0.5}, bottom{0.5, 1.0};
    const std::vector<Pip> corners = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<Pip> sides = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    const std::vector<Pip> fourRows = {{0, 0},       {1, 0},       {0, 1.0 / 3}, {1, 1.0 / 3},
                                       {0, 2.0 / 3}, {1, 2.0 / 3}, {0, 1},       {1, 1}};
    std::vector<Pip> pips;
    switch (rank) {
    case 2:
        pips = {top, bottom};
        break;
    case 3:
        pips = {top, mid, bottom};
        break;
    case 4:
        pips = corners;
        break;
    case 5:
        pips = corners;
        pips.push_back(mid);
        break;
    case 6:
        pips = sides;
        break;
    case 7:
        pips = sides;
        pips.push_back({0.5, 0.25});
        break;
    case 8:
        pips = sides;
        pips.push_back({0.5, 0.25});
        pips.push_back({0.5, 0.75});
        break;
    case 9:
        pips = fourRows;
        pips.push_back(mid);
        break;
    case 10:
        pips = fourRows;
        pips.push_back({0.5, 1.0 / 6});
        pips.push_back({0.5, 5.0 / 6});
        break;
    default:
        break;
    }
    return pips;
}

// The pips keep clear of the corner indices' margins.
void numberPips(cairo_t* cr, Suit suit, int rank) {
    constexpr double left = 108.0, right = 180.0, top = 76.0, bottom = 327.0;
    const double size = rank >= 9 ? 50.0 : 54.0;
    for (const Pip& pip : pipLayout(rank)) {
        const double x = left + (right - left) * pip.column;
        const double y = top + (bottom - top) * pip.row;
        // Pips below the middle face the other way, as on a card that reads from both ends.
        fillSuit(cr, suit, x, y, size, inkOf(suit), pip.row > 0.5);
    }
}

void acePip(cairo_t* cr, Suit suit) {
    const double cx = kCardWidth / 2.0;
    const double cy = kCardHeight / 2.0;
    if (suit == Suit::Spade) {
        // The ace of spades carries the ornate pip: a large spade with an inlaid outline and a
        // ring of small dots.
        fillSuit(cr, suit, cx, cy, 196.0, kBlackInk);
        cairo_new_path(cr);
        suitPath(cr, suit, cx, cy + 4.0, 150.0);
        cairo_set_line_width(cr, 3.0);
        setColor(cr, kPaper);
        cairo_stroke(cr);
        fillSuit(cr, suit, cx, cy + 2.0, 46.0, kRedInk);
        for (int i = 0; i < 24; ++i) {
            const double a = 2.0 * std::numbers::pi * i / 24.0;
            cairo_new_path(cr);
            cairo_arc(cr, cx + 118.0 * std::sin(a), cy - 122.0 * std::cos(a), 2.6, 0.0,
                      2.0 * std::numbers::pi);
            setColor(cr, kBlackInk, 0.55);
            cairo_fill(cr);
        }
        return;
    }
    fillSuit(cr, suit, cx, cy, 132.0, inkOf(suit));
}

} // namespace

void drawClassicFace(const Canvas& canvas, const FontLibrary& fonts, Suit suit, int rank) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cardBlank(cr, kCardWidth, kCardHeight, kPaper);
    for (int end = 0; end < 2; ++end) {
        cairo_save(cr);
        if (end == 1) {
            cairo_translate(cr, kCardWidth, kCardHeight);
            cairo_rotate(cr, std::numbers::pi);
        }
        cornerIndex(cr, fonts, suit, rank);
        cairo_restore(cr);
    }
    if (rank == 1) {
        acePip(cr, suit);
    } else if (rank <= 10) {
        numberPips(cr, suit, rank);
    } else {
        drawCourtPortrait(cr, fonts, suit, rank, 70.0, 18.0, kCardWidth - 140.0,
                          kCardHeight - 36.0);
    }
    cairo_restore(cr);
}

} // namespace Cardora::Tools

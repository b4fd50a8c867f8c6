#include "tools/art/CardFaces.h"

#include <numbers>

namespace Cardora::Tools {

namespace {

constexpr Rgb kPaper = rgb(0xFFFFFF);

// Four colours, one per suit, so that a glance tells the suit even on a small screen.
Rgb inkOf(Suit suit) {
    switch (suit) {
    case Suit::Spade:
        return rgb(0x17171F);
    case Suit::Heart:
        return rgb(0xE0243A);
    case Suit::Club:
        return rgb(0x12894F);
    case Suit::Diamond:
        return rgb(0x1E63D6);
    }
    return rgb(0x17171F);
}

constexpr double kEmblemX = 170.0;
constexpr double kEmblemY = 276.0;

// A crown whose shape tells the court rank: five spikes for the king, three rounded arches
// for the queen, a low band with one plume for the jack.
void crownGlyph(cairo_t* cr, int rank, double cx, double cy, double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, width, width);
    cairo_new_path(cr);
    if (rank == 13) {
        cairo_move_to(cr, -0.5, 0.25);
        cairo_line_to(cr, -0.5, -0.2);
        cairo_line_to(cr, -0.27, 0.02);
        cairo_line_to(cr, -0.14, -0.3);
        cairo_line_to(cr, 0.0, 0.0);
        cairo_line_to(cr, 0.14, -0.3);
        cairo_line_to(cr, 0.27, 0.02);
        cairo_line_to(cr, 0.5, -0.2);
        cairo_line_to(cr, 0.5, 0.25);
        cairo_close_path(cr);
    } else if (rank == 12) {
        // Three scalloped arches, each tipped with a pearl.
        cairo_move_to(cr, -0.44, 0.25);
        cairo_line_to(cr, -0.44, 0.06);
        cairo_curve_to(cr, -0.4, -0.02, -0.34, -0.08, -0.3, -0.12);
        cairo_curve_to(cr, -0.26, -0.04, -0.2, 0.02, -0.14, 0.02);
        cairo_curve_to(cr, -0.08, -0.06, -0.03, -0.16, 0.0, -0.26);
        cairo_curve_to(cr, 0.03, -0.16, 0.08, -0.06, 0.14, 0.02);
        cairo_curve_to(cr, 0.2, 0.02, 0.26, -0.04, 0.3, -0.12);
        cairo_curve_to(cr, 0.34, -0.08, 0.4, -0.02, 0.44, 0.06);
        cairo_line_to(cr, 0.44, 0.25);
        cairo_close_path(cr);
        for (const double x : {-0.3, 0.0, 0.3}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, x == 0.0 ? -0.31 : -0.17, 0.065, 0.0, 2.0 * std::numbers::pi);
        }
    } else {
        cairo_move_to(cr, -0.42, 0.25);
        cairo_line_to(cr, -0.42, 0.0);
        cairo_curve_to(cr, -0.2, -0.12, 0.2, -0.12, 0.42, 0.0);
        cairo_line_to(cr, 0.42, 0.25);
        cairo_close_path(cr);
        cairo_move_to(cr, 0.05, -0.07);
        cairo_curve_to(cr, 0.12, -0.3, 0.3, -0.42, 0.46, -0.44);
        cairo_curve_to(cr, 0.34, -0.32, 0.24, -0.2, 0.17, -0.06);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
}

void courtEmblem(cairo_t* cr, Suit suit, int rank) {
    const Rgb ink = inkOf(suit);
    cairo_new_path(cr);
    cairo_arc(cr, kEmblemX, kEmblemY, 84.0, 0.0, 2.0 * std::numbers::pi);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kEmblemX, kEmblemY, 76.0, 0.0, 2.0 * std::numbers::pi);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kPaper, 0.55);
    cairo_stroke(cr);
    setColor(cr, kPaper);
    crownGlyph(cr, rank, kEmblemX, kEmblemY - 22.0, 96.0);
    cairo_fill(cr);
    fillSuit(cr, suit, kEmblemX, kEmblemY + 34.0, 46.0, kPaper);
}

} // namespace

void drawModernFace(const Canvas& canvas, const FontLibrary& fonts, Suit suit, int rank) {
    cairo_t* cr = canvas.cr();
    const Rgb ink = inkOf(suit);
    cairo_save(cr);
    cardBlank(cr, kCardWidth, kCardHeight, kPaper);

    // The large index: what shows of a card half-covered in a column or a fanned waste.
    setColor(cr, ink);
    centredText(cr, fonts, Typeface::SansBold, 112.0, rankLabel(rank), 58.0, 62.0, 96.0);
    fillSuit(cr, suit, 58.0, 150.0, 62.0, ink);

    // The same index, small and turned, in the opposite corner.
    cairo_save(cr);
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, std::numbers::pi);
    setColor(cr, ink);
    centredText(cr, fonts, Typeface::SansBold, 40.0, rankLabel(rank), 28.0, 28.0, 38.0);
    cairo_restore(cr);

    if (rank >= 11) {
        courtEmblem(cr, suit, rank);
    } else {
        fillSuit(cr, suit, kEmblemX, kEmblemY, rank == 1 ? 190.0 : 150.0, ink);
    }
    cairo_restore(cr);
}

} // namespace Cardora::Tools

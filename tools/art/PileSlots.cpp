#include "tools/art/Artwork.h"

#include <cmath>
#include <numbers>

namespace Cardora::Tools {

namespace {

constexpr double kPi = std::numbers::pi;

void slotOutline(cairo_t* cr, double w, double h, double lineAlpha, double fillAlpha, bool dashed) {
    cairo_new_path(cr);
    roundedRect(cr, 4.0, 4.0, w - 8.0, h - 8.0, kCardRadius - 2.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, fillAlpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5.0);
    if (dashed) {
        const double dashes[] = {18.0, 10.0};
        cairo_set_dash(cr, dashes, 2, 0.0);
    }
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, lineAlpha);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// A circular "turn the waste over" arrow in the middle of the slot: a clockwise ring open at
// the top, its head pointing into the gap. Drawn opaque in a group and laid down at once so the
// head and the ring do not double up where they overlap.
void turnArrow(cairo_t* cr, double cx, double cy, double radius) {
    constexpr double gap = 0.55;
    constexpr double start = -kPi / 2.0 + gap;
    constexpr double end = 3.0 * kPi / 2.0 - gap;
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, start, end);
    cairo_set_line_width(cr, radius * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_stroke(cr);
    const double ex = cx + radius * std::cos(end);
    const double ey = cy + radius * std::sin(end);
    const double tx = -std::sin(end); // direction of travel
    const double ty = std::cos(end);
    const double nx = std::cos(end); // outwards
    const double ny = std::sin(end);
    const double length = radius * 0.5;
    const double half = radius * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, ex + tx * length, ey + ty * length);
    cairo_line_to(cr, ex + nx * half, ey + ny * half);
    cairo_line_to(cr, ex - nx * half, ey - ny * half);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5.0);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
}

void faintLetter(cairo_t* cr, const FontLibrary& fonts, const char* letter, double w, double h) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.32);
    centredText(cr, fonts, Typeface::SerifBold, 170.0, letter, w / 2.0, h / 2.0);
}

} // namespace

void drawPileSlot(const Canvas& canvas, const FontLibrary& fonts, SlotKind kind) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    switch (kind) {
    case SlotKind::PackNone:
        slotOutline(cr, w, h, 0.45, 0.08, false);
        break;
    case SlotKind::PackRotate:
        slotOutline(cr, w, h, 0.45, 0.08, false);
        turnArrow(cr, w / 2.0, h / 2.0, 64.0);
        break;
    case SlotKind::Tableau:
        slotOutline(cr, w, h, 0.4, 0.07, false);
        break;
    case SlotKind::TableauKing:
        slotOutline(cr, w, h, 0.4, 0.07, false);
        faintLetter(cr, fonts, "K", w, h);
        break;
    case SlotKind::Foundation: {
        slotOutline(cr, w, h, 0.45, 0.1, false);
        faintLetter(cr, fonts, "A", w, h);
        // The four suits along the foot of the slot: any suit may start here.
        const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            suitPath(cr, suits[i], w / 2.0 + (i - 1.5) * 44.0, h - 62.0, 30.0);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.3);
            cairo_fill(cr);
        }
        break;
    }
    case SlotKind::FreeCell:
        slotOutline(cr, w, h, 0.45, 0.12, true);
        break;
    case SlotKind::Waste:
        slotOutline(cr, w, h, 0.22, 0.04, false);
        break;
    }
}

} // namespace Cardora::Tools

/*
 * Makes small pictures of the artwork by drawing it at full size on a temporary canvas and then
 * shrinking it onto the caller's canvas. The table and back previews shrink one picture, while the
 * face set preview shrinks three cards in turn and overlaps them. Layout is worked out from the
 * caller's canvas size, so the previews follow whatever size they are given.
 */
#include "tools/art/Artwork.h"

namespace Cardora::Tools {

namespace {

void roundedThumbnail(const Canvas& canvas, const Canvas& source, double sourceX, double sourceY,
                      double sourceW, double sourceH) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // The outer save holds the clip and the inner one the scaling, so the border below is drawn
    // with neither.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 14.0);
    cairo_clip_preserve(cr);
    source.flush();
    cairo_save(cr);
    // Scaling before translating puts the source point (sourceX, sourceY) at the canvas origin and
    // stretches the source rectangle over the whole canvas.
    cairo_scale(cr, w / sourceW, h / sourceH);
    cairo_translate(cr, -sourceX, -sourceY);
    cairo_set_source_surface(cr, source.surface(), 0.0, 0.0);
    // The filter belongs to the pattern that was just made from the surface, so it has to be set
    // after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    // The clip would cut off the outer half of this 3 pixel line, so it is stroked after the clip
    // is gone.
    cairo_new_path(cr);
    roundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 14.0);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
    cairo_stroke(cr);
}

} // namespace

void drawTablePreview(const Canvas& canvas, const std::string& name) {
    Canvas table(1080, 1920, Opacity::Opaque);
    drawTable(table, name);
    // The middle of the table at the thumbnail's proportions.
    const double sourceW = 1080.0;
    // A 300 x 400 canvas takes 1440 rows of the table, starting at row 240. The cut stays inside
    // the table while the canvas is no taller than 16:9.
    const double sourceH = sourceW * canvas.height() / canvas.width();
    roundedThumbnail(canvas, table, 0.0, (1920.0 - sourceH) / 2.0, sourceW, sourceH);
}

void drawBackPreview(const Canvas& canvas, const std::string& name) {
    Canvas back(kCardWidth, kCardHeight);
    drawCardBack(back, name);
    paintScaled(canvas.cr(), back, 0.0, 0.0, canvas.width(), canvas.height());
}

void drawFaceSetPreview(const Canvas& canvas, const FontLibrary& fonts, FaceSet set) {
    // A fanned ace, king and queen, laid left to right so each corner index shows.
    struct Fanned {
        Suit suit;
        int rank;
        double angle;
    };
    // Array order is paint order, so each card overlaps the one before it. Angles are in radians,
    // and negative ones lean left.
    const Fanned cards[] = {
        {Suit::Spade, 1, -0.28}, {Suit::Heart, 13, 0.0}, {Suit::Diamond, 12, 0.28}};
    cairo_t* cr = canvas.cr();
    const double cardW = canvas.width() * 0.55;
    const double cardH = cardW * kCardHeight / kCardWidth;
    const double pivotY = canvas.height() * 0.83;
    const double lift = canvas.height() * 0.035;
    for (const Fanned& f : cards) {
        Canvas card(kCardWidth, kCardHeight);
        if (set == FaceSet::Classic) {
            drawClassicFace(card, fonts, f.suit, f.rank);
        } else {
            drawModernFace(card, fonts, f.suit, f.rank);
        }
        cairo_save(cr);
        // Turn about a point below the cards so they fan out like a hand.
        cairo_translate(cr, canvas.width() / 2.0, pivotY);
        cairo_rotate(cr, f.angle);
        // Puts the middle of the card's bottom edge `lift` above the pivot before the turn.
        cairo_translate(cr, -cardW / 2.0, -cardH - lift);
        // A soft drop shadow under each card keeps the fan readable on any background.
        cairo_new_path(cr);
        roundedRect(cr, 1.5, 2.5, cardW, cardH, kCardRadius * cardW / kCardWidth);
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.22);
        cairo_fill(cr);
        paintScaled(cr, card, 0.0, 0.0, cardW, cardH);
        cairo_restore(cr);
    }
}

} // namespace Cardora::Tools

#include "tools/art/Artwork.h"
#include "tools/art/Paint.h"

namespace Cardora::Tools {

// A rounded ring, white on a dark rim inside and out so that it reads on the felt and on a
// card face alike once the scene tints the white. The corners are the card's corners grown by
// the gap the scene leaves around a card; the sides stretch.
void drawFocusFrame(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    constexpr double kInset = 5.0;
    constexpr double kRadius = 15.0;
    cairo_new_path(cr);
    roundedRect(cr, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
    cairo_set_line_width(cr, 9.0);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_stroke(cr);
}

} // namespace Cardora::Tools

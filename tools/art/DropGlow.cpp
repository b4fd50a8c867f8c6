#include "tools/art/ArtCatalogue.h"
#include "tools/art/Artwork.h"
#include "tools/art/Paint.h"

namespace Cardora::Tools {

// A soft halo around a card-shaped hole: a bright rim where the card's edge lies, blurred
// outwards into the felt and a little into the card, and a faint wash over the card itself.
// White, so the scene picks the colour; the card's edge lies kDropGlowOutset pixels in.
void drawDropGlow(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    constexpr double kInset = kDropGlowOutset;
    constexpr double kRadius = 10.0;
    auto edge = [&](cairo_t* context) {
        cairo_new_path(context);
        roundedRect(context, kInset, kInset, w - 2 * kInset, h - 2 * kInset, kRadius);
    };

    Canvas halo(canvas.width(), canvas.height());
    edge(halo.cr());
    cairo_set_line_width(halo.cr(), 10.0);
    cairo_set_source_rgba(halo.cr(), 1.0, 1.0, 1.0, 1.0);
    cairo_stroke(halo.cr());
    blur(halo, 4);
    cairo_set_source_surface(cr, halo.surface(), 0.0, 0.0);
    cairo_paint(cr);

    edge(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_stroke(cr);
}

} // namespace Cardora::Tools

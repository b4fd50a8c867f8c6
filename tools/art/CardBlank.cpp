/*
 * Supplies the names used for face sets, suits and ranks, and the paper shape that card drawing
 * starts from. Callers of cardBlank save the context first, because the clip it sets stays active.
 */
#include "tools/art/CardFaces.h"

#include <array>

namespace Cardora::Tools {

std::string faceSetName(FaceSet set) {
    return set == FaceSet::Classic ? "classic" : "modern";
}

std::string suitName(Suit suit) {
    static const std::array<const char*, 4> names = {"spade", "heart", "club", "diamond"};
    // The index is the enumerator's value, so this table must follow the order of Suit.
    return names[static_cast<std::size_t>(suit)];
}

std::string rankLabel(int rank) {
    switch (rank) {
    case 1:
        return "A";
    case 11:
        return "J";
    case 12:
        return "Q";
    case 13:
        return "K";
    default:
        return std::to_string(rank);
    }
}

void cardBlank(cairo_t* cr, double width, double height, Rgb paper) {
    cairo_new_path(cr);
    // Set in by 1, the 2 wide edge line covers exactly the outermost 2 units, which is where the
    // clip below begins.
    roundedRect(cr, 1.0, 1.0, width - 2.0, height - 2.0, kCardRadius - 1.0);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0.0, 0.0, 0.0, height);
    addStop(shade, 0.0, scale(paper, 1.0));
    addStop(shade, 1.0, scale(paper, 0.965));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, rgb(0x8C8C8C));
    cairo_stroke(cr);
    // Clip inside the edge line so nothing drawn later covers it.
    roundedRect(cr, 2.0, 2.0, width - 4.0, height - 4.0, kCardRadius - 2.0);
    cairo_clip(cr);
    cairo_new_path(cr);
}

} // namespace Cardora::Tools

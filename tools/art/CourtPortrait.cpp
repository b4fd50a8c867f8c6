/*
 * Paints the double-headed jack, queen and king as layered vector shapes. drawCourtPortrait fills
 * and clips the frame, then runs figureHalf twice, the second time turned by 180 degrees, and
 * strokes the frame lines over the result. Within a half, later shapes cover earlier ones, so the
 * order is part of the picture: robe, held object, back hair, head, front hair or beard, face,
 * headgear, suit. The shape helpers work in units of the frame's width, while outline widths stay
 * in pixels.
 */
#include "tools/art/CardFaces.h"

#include <cmath>
#include <numbers>

namespace Cardora::Tools {

namespace {

// Colours of the printed court figures.
constexpr Rgb kRed = rgb(0xC62828);
constexpr Rgb kBlue = rgb(0x1F3C88);
constexpr Rgb kGold = rgb(0xE3A72F);
constexpr Rgb kDarkGold = rgb(0xA8741A);
constexpr Rgb kSkin = rgb(0xF7DAB8);
constexpr Rgb kLine = rgb(0x2A1E14);
constexpr Rgb kWhite = rgb(0xFFFDF6);
constexpr Rgb kFrameFill = rgb(0xFFF6E3);
constexpr Rgb kRedInk = rgb(0xC8102E);
constexpr Rgb kBlackInk = rgb(0x1B1B1F);
constexpr double kPi = std::numbers::pi;

// The figure is drawn in units of the frame's width: x runs 0..1 and the half-frame is `half`
// units tall, its lower edge being the card's middle line. Line widths are given in pixels.
double pixels(cairo_t* cr, double px) {
    // The current transform is undone for a vector of length px. With a frame 148 wide, 1.5 pixels
    // become about 0.0101 units, and about 0.0086 inside the enlarged head, so lines look equally
    // thick in both. Taking the length of the result keeps it positive when the half is turned
    // around.
    double dx = px;
    double dy = 0.0;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Strokes the current path and thereby clears it; a caller that needs the shape again has to build
// it anew.
void outline(cairo_t* cr, double width = 1.5) {
    cairo_set_line_width(cr, pixels(cr, width));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kLine);
    cairo_stroke(cr);
}

// The fill goes first and keeps the path, so the line lies on top with its full width visible.
void fillAndOutline(cairo_t* cr, Rgb fill, double width = 1.5) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    outline(cr, width);
}

// Adds to the current path without clearing it, so callers begin a new path themselves. The scale
// is undone before anything is stroked; otherwise the pen would be stretched along with the
// circle. Both radii must be non-zero, since cairo rejects a scale of zero and the context would
// stay in error.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
}

// Drops any path in progress, so it must not be called in the middle of building a shape.
void dot(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * kPi);
    setColor(cr, color);
    cairo_fill(cr);
}

struct Palette {
    Rgb robe;
    Rgb accent;
    Rgb ink;
};

// Robe and accent swap between red and black suits, so trim in the accent colour stands out
// against the robe in both cases.
Palette paletteFor(Suit suit) {
    return isRed(suit) ? Palette{kRed, kBlue, kRedInk} : Palette{kBlue, kRed, kBlackInk};
}

// Painted from back to front: gown, side panels, central band with jewels, then the collar over
// their upper ends. Ranks other than 12 and 13 get the jack's collar.
void robe(cairo_t* cr, const Palette& p, int rank, double half) {
    // Shoulders and gown, cut off by the middle line.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.40, 0.56);
    cairo_curve_to(cr, 0.26, 0.6, 0.12, 0.64, 0.08, 0.76);
    // Running 0.02 past the half's lower edge puts the bottom outline outside the clip, so no seam
    // shows where the two halves meet.
    cairo_line_to(cr, 0.03, half + 0.02);
    cairo_line_to(cr, 0.97, half + 0.02);
    cairo_line_to(cr, 0.92, 0.76);
    cairo_curve_to(cr, 0.88, 0.64, 0.74, 0.6, 0.60, 0.56);
    cairo_close_path(cr);
    fillAndOutline(cr, p.robe);

    // Side panels in the accent colour with gold trim give each figure a printed look.
    for (int side = 0; side < 2; ++side) {
        // x0 is the edge to measure from and s the direction inwards, so one set of offsets serves
        // both sides: 0.10 lands at 0.10 on the left and at 0.90 on the right.
        const double s = side == 0 ? 1.0 : -1.0;
        const double x0 = side == 0 ? 0.0 : 1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + s * 0.10, 0.74);
        cairo_curve_to(cr, x0 + s * 0.18, 0.8, x0 + s * 0.22, 0.9, x0 + s * 0.22, half + 0.02);
        cairo_line_to(cr, x0 + s * 0.04, half + 0.02);
        cairo_line_to(cr, x0 + s * 0.08, 0.78);
        cairo_close_path(cr);
        fillAndOutline(cr, p.accent);
        for (int i = 0; i < 4; ++i) {
            dot(cr, x0 + s * (0.13 + 0.018 * i), 0.84 + 0.06 * i, 0.014, kGold);
        }
    }

    // The central band: gold with a row of jewels, wider for the king.
    const double band = rank == 13 ? 0.075 : 0.06;
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5 - band, 0.6);
    cairo_line_to(cr, 0.5 - band * 1.4, half + 0.02);
    cairo_line_to(cr, 0.5 + band * 1.4, half + 0.02);
    cairo_line_to(cr, 0.5 + band, 0.6);
    cairo_close_path(cr);
    fillAndOutline(cr, kGold);
    // Jewels sit at 0.68, 0.78, 0.88 and 0.98 in alternating colours. The collar, painted later,
    // covers the upper part of the first one.
    for (int i = 0; i < 4; ++i) {
        const double y = 0.68 + 0.1 * i;
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, y - 0.03);
        cairo_line_to(cr, 0.525, y);
        cairo_line_to(cr, 0.5, y + 0.03);
        cairo_line_to(cr, 0.475, y);
        cairo_close_path(cr);
        fillAndOutline(cr, i % 2 == 0 ? p.accent : p.robe, 1.0);
    }

    // Collar: ermine for the king, lace for the queen, a zigzag for the jack.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.22, 0.62);
    cairo_curve_to(cr, 0.34, 0.7, 0.66, 0.7, 0.78, 0.62);
    cairo_curve_to(cr, 0.7, 0.56, 0.3, 0.56, 0.22, 0.62);
    cairo_close_path(cr);
    // All three branches finish the collar path built above, and their first fillAndOutline uses
    // it up before the trimmings are added.
    if (rank == 13) {
        fillAndOutline(cr, kWhite);
        for (int i = 0; i < 6; ++i) {
            const double x = 0.29 + 0.084 * i;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 0.615);
            cairo_line_to(cr, x - 0.01, 0.645);
            cairo_line_to(cr, x + 0.01, 0.645);
            cairo_close_path(cr);
            setColor(cr, kLine);
            cairo_fill(cr);
        }
    } else if (rank == 12) {
        fillAndOutline(cr, kWhite);
        for (int i = 0; i < 7; ++i) {
            cairo_new_path(cr);
            // With y pointing down, the arc from 0 to pi is the lower half of a circle, so the
            // lace hangs downwards. The first and last scallops sit 0.02 higher to follow the
            // collar's curve. The arc is left open, so no line is drawn across its top.
            cairo_arc(cr, 0.26 + 0.08 * i, 0.64 + (i == 0 || i == 6 ? -0.01 : 0.01), 0.035, 0.0,
                      kPi);
            fillAndOutline(cr, kWhite, 1.0);
        }
    } else {
        fillAndOutline(cr, kGold);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.27, 0.62);
        // Ten steps of 0.046 lead from 0.27 to 0.73, with odd points low and even points high.
        for (int i = 1; i <= 10; ++i) {
            cairo_line_to(cr, 0.27 + 0.046 * i, i % 2 == 1 ? 0.66 : 0.625);
        }
        outline(cr, 1.2);
    }
}

// Called by each hair function between the hair behind the head and the hair in front of it. The
// neck comes first so that the chin, which reaches down to 0.52, overlaps it.
void neckAndHead(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.45, 0.47, 0.1, 0.11);
    fillAndOutline(cr, kSkin);
    cairo_new_path(cr);
    ellipse(cr, 0.5, 0.385, 0.115, 0.135);
    fillAndOutline(cr, kSkin);
}

// Must run after the rank's hair function, because that one paints the head and would cover the
// features.
void faceFeatures(cairo_t* cr, int rank) {
    // Eyes, brows, nose and mouth, drawn with a fine line.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0.455 : 0.545;
        cairo_new_path(cr);
        ellipse(cr, x, 0.375, 0.016, 0.011);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        outline(cr, 1.0);
        // The pupils are moved 0.003 towards the nose, each from its own side.
        dot(cr, x + (side == 0 ? 0.003 : -0.003), 0.376, 0.007, kLine);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 0.024, 0.352);
        cairo_curve_to(cr, x - 0.01, 0.342, x + 0.01, 0.342, x + 0.024, 0.352);
        outline(cr, 1.3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 0.38);
    cairo_curve_to(cr, 0.49, 0.41, 0.485, 0.425, 0.5, 0.43);
    cairo_line_to(cr, 0.512, 0.428);
    outline(cr, 1.1);
    // The king gets no mouth or cheeks: his beard is already painted when this runs, and the mouth
    // would land on top of it.
    if (rank != 13) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.47, 0.458);
        cairo_curve_to(cr, 0.485, 0.47, 0.515, 0.47, 0.53, 0.458);
        cairo_set_line_width(cr, pixels(cr, 2.4));
        setColor(cr, kRed);
        cairo_stroke(cr);
        // A touch of colour on the cheeks.
        dot(cr, 0.43, 0.425, 0.02, mix(kSkin, kRed, 0.25));
        dot(cr, 0.57, 0.425, 0.02, mix(kSkin, kRed, 0.25));
    }
}

// The hair mass goes down before the head so that only its sides show, and the beard and moustache
// follow so that they cover the chin and the neck.
void kingHairAndBeard(cairo_t* cr) {
    constexpr Rgb hair = rgb(0x8A6A4A);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.385, 0.33);
    cairo_curve_to(cr, 0.36, 0.42, 0.36, 0.5, 0.4, 0.55);
    cairo_line_to(cr, 0.6, 0.55);
    cairo_curve_to(cr, 0.64, 0.5, 0.64, 0.42, 0.615, 0.33);
    cairo_close_path(cr);
    fillAndOutline(cr, hair);
    neckAndHead(cr);
    // Beard from cheek to cheek, ending in a point on the robe.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.39, 0.4);
    cairo_curve_to(cr, 0.4, 0.5, 0.44, 0.57, 0.5, 0.61);
    cairo_curve_to(cr, 0.56, 0.57, 0.6, 0.5, 0.61, 0.4);
    cairo_curve_to(cr, 0.58, 0.44, 0.54, 0.455, 0.5, 0.455);
    cairo_curve_to(cr, 0.46, 0.455, 0.42, 0.44, 0.39, 0.4);
    cairo_close_path(cr);
    fillAndOutline(cr, hair);
    // The strands start 0.033 apart and end 0.02 apart, so they draw together towards the beard's
    // point.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.45 + 0.033 * i, 0.48);
        cairo_line_to(cr, 0.47 + 0.02 * i, 0.56);
        outline(cr, 0.9);
    }
    // Moustache.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 0.44);
    cairo_curve_to(cr, 0.47, 0.43, 0.44, 0.445, 0.425, 0.465);
    cairo_curve_to(cr, 0.45, 0.46, 0.48, 0.455, 0.5, 0.452);
    cairo_curve_to(cr, 0.52, 0.455, 0.55, 0.46, 0.575, 0.465);
    cairo_curve_to(cr, 0.56, 0.445, 0.53, 0.43, 0.5, 0.44);
    cairo_close_path(cr);
    fillAndOutline(cr, rgb(0x6E5036), 1.0);
}

// The long hair falls to 0.64 and lies over the collar, since the robe is already painted. The
// head then covers its middle, and the fringe comes last to overlap the forehead.
void queenHair(cairo_t* cr) {
    constexpr Rgb hair = rgb(0xC08A2E);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.4, 0.27);
    cairo_curve_to(cr, 0.3, 0.32, 0.3, 0.5, 0.28, 0.64);
    cairo_curve_to(cr, 0.34, 0.66, 0.4, 0.62, 0.42, 0.56);
    cairo_line_to(cr, 0.58, 0.56);
    cairo_curve_to(cr, 0.6, 0.62, 0.66, 0.66, 0.72, 0.64);
    cairo_curve_to(cr, 0.7, 0.5, 0.7, 0.32, 0.6, 0.27);
    cairo_close_path(cr);
    fillAndOutline(cr, hair);
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? -1.0 : 1.0;
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // s mirrors the three strands about the centre line: the left ones start at 0.37, 0.35
            // and 0.33, the right ones at 0.63, 0.65 and 0.67.
            cairo_move_to(cr, 0.5 + s * (0.13 + 0.02 * i), 0.34);
            cairo_curve_to(cr, 0.5 + s * (0.16 + 0.02 * i), 0.45, 0.5 + s * (0.17 + 0.02 * i), 0.55,
                           0.5 + s * (0.15 + 0.03 * i), 0.62);
            outline(cr, 0.9);
        }
    }
    neckAndHead(cr);
    // Fringe.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.39, 0.35);
    cairo_curve_to(cr, 0.4, 0.28, 0.46, 0.265, 0.5, 0.27);
    cairo_curve_to(cr, 0.54, 0.265, 0.6, 0.28, 0.61, 0.35);
    cairo_curve_to(cr, 0.57, 0.31, 0.53, 0.305, 0.5, 0.31);
    cairo_curve_to(cr, 0.47, 0.305, 0.43, 0.31, 0.39, 0.35);
    cairo_close_path(cr);
    fillAndOutline(cr, hair, 1.1);
}

void jackHair(cairo_t* cr) {
    constexpr Rgb hair = rgb(0x7A4A22);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.38, 0.3);
    cairo_curve_to(cr, 0.36, 0.4, 0.37, 0.47, 0.4, 0.5);
    cairo_line_to(cr, 0.6, 0.5);
    cairo_curve_to(cr, 0.63, 0.47, 0.64, 0.4, 0.62, 0.3);
    cairo_close_path(cr);
    fillAndOutline(cr, hair);
    neckAndHead(cr);
    // A strip of hair across the forehead; the band of the cap later covers its upper part.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.39, 0.34);
    cairo_curve_to(cr, 0.42, 0.3, 0.58, 0.3, 0.61, 0.34);
    cairo_line_to(cr, 0.61, 0.3);
    cairo_line_to(cr, 0.39, 0.3);
    cairo_close_path(cr);
    fillAndOutline(cr, hair, 1.1);
}

void kingCrown(cairo_t* cr, const Palette& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.36, 0.29);
    cairo_line_to(cr, 0.34, 0.12);
    cairo_line_to(cr, 0.41, 0.2);
    cairo_line_to(cr, 0.45, 0.09);
    cairo_line_to(cr, 0.5, 0.19);
    cairo_line_to(cr, 0.55, 0.09);
    cairo_line_to(cr, 0.59, 0.2);
    cairo_line_to(cr, 0.66, 0.12);
    cairo_line_to(cr, 0.64, 0.29);
    cairo_close_path(cr);
    fillAndOutline(cr, kGold);
    // The balls sit 0.005 above the four outer points of the crown; the lower point in the middle
    // gets none.
    const double tips[4][2] = {{0.34, 0.115}, {0.45, 0.085}, {0.55, 0.085}, {0.66, 0.115}};
    for (const auto& tip : tips) {
        cairo_new_path(cr);
        cairo_arc(cr, tip[0], tip[1], 0.018, 0.0, 2.0 * kPi);
        fillAndOutline(cr, kGold, 1.0);
    }
    // The band goes over the crown's lower edge, and the jewels have to follow it to stay visible.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.355, 0.25, 0.29, 0.05);
    fillAndOutline(cr, kDarkGold);
    dot(cr, 0.5, 0.275, 0.017, p.accent);
    dot(cr, 0.42, 0.275, 0.012, p.robe);
    dot(cr, 0.58, 0.275, 0.012, p.robe);
}

void queenCrown(cairo_t* cr, const Palette& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.39, 0.28);
    cairo_curve_to(cr, 0.38, 0.22, 0.41, 0.17, 0.44, 0.2);
    cairo_curve_to(cr, 0.46, 0.13, 0.54, 0.13, 0.56, 0.2);
    cairo_curve_to(cr, 0.59, 0.17, 0.62, 0.22, 0.61, 0.28);
    cairo_close_path(cr);
    fillAndOutline(cr, kGold);
    cairo_new_path(cr);
    // The pearl's lower edge is at 0.145, just above the crown's top at about 0.148, so it seems
    // to rest there.
    cairo_arc(cr, 0.5, 0.125, 0.02, 0.0, 2.0 * kPi);
    fillAndOutline(cr, kWhite, 1.0);
    dot(cr, 0.5, 0.225, 0.02, p.accent);
    dot(cr, 0.43, 0.245, 0.012, kWhite);
    dot(cr, 0.57, 0.245, 0.012, kWhite);
}

void jackCap(cairo_t* cr, const Palette& p) {
    // A soft cap worn at an angle, with a short curled plume.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.58, 0.2);
    cairo_curve_to(cr, 0.6, 0.12, 0.66, 0.08, 0.72, 0.09);
    cairo_curve_to(cr, 0.68, 0.12, 0.66, 0.17, 0.64, 0.22);
    cairo_close_path(cr);
    fillAndOutline(cr, kWhite, 1.1);
    // The cap is painted after the plume to hide the plume's root, and the band after the cap to
    // hide its lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.33, 0.3);
    cairo_curve_to(cr, 0.32, 0.2, 0.42, 0.15, 0.52, 0.16);
    cairo_curve_to(cr, 0.62, 0.17, 0.68, 0.22, 0.67, 0.3);
    cairo_close_path(cr);
    fillAndOutline(cr, p.accent);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0.34, 0.28, 0.32, 0.04);
    fillAndOutline(cr, kGold, 1.1);
    dot(cr, 0.5, 0.3, 0.012, p.robe);
}

void kingSceptre(cairo_t* cr, double half) {
    cairo_new_path(cr);
    // Starting at 0.22 with a height of half - 0.2, the rod ends at half + 0.02, past the clip
    // like the gown. The knob painted next covers its upper end.
    cairo_rectangle(cr, 0.815, 0.22, 0.03, half - 0.2);
    fillAndOutline(cr, kGold, 1.1);
    cairo_new_path(cr);
    cairo_arc(cr, 0.83, 0.19, 0.045, 0.0, 2.0 * kPi);
    fillAndOutline(cr, kGold);
    cairo_new_path(cr);
    // Two separate strokes form the cross; they share one path so that a single outline call draws
    // both.
    cairo_move_to(cr, 0.83, 0.09);
    cairo_line_to(cr, 0.83, 0.15);
    cairo_move_to(cr, 0.805, 0.115);
    cairo_line_to(cr, 0.855, 0.115);
    outline(cr, 2.2);
    // The hand that holds it.
    cairo_new_path(cr);
    ellipse(cr, 0.83, 0.82, 0.05, 0.04);
    fillAndOutline(cr, kSkin);
}

void queenFlower(cairo_t* cr) {
    // Stem and leaf come first, then the blossom over the stem's tip, and last the hand over its
    // lower end.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.24, 0.86);
    cairo_curve_to(cr, 0.22, 0.78, 0.2, 0.72, 0.17, 0.66);
    cairo_set_line_width(cr, pixels(cr, 2.6));
    setColor(cr, rgb(0x2E7D32));
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, 0.215, 0.76, 0.03, 0.014);
    setColor(cr, rgb(0x2E7D32));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five petals stand 72 degrees apart, 0.028 from the centre. With a radius of 0.027
        // neighbours overlap, and the gold disc painted afterwards covers the point where they
        // meet.
        const double a = 2.0 * kPi * i / 5.0;
        cairo_new_path(cr);
        cairo_arc(cr, 0.17 + 0.028 * std::cos(a), 0.63 + 0.028 * std::sin(a), 0.027, 0.0,
                  2.0 * kPi);
        fillAndOutline(cr, kRed, 1.0);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0.17, 0.63, 0.018, 0.0, 2.0 * kPi);
    fillAndOutline(cr, kGold, 1.0);
    cairo_new_path(cr);
    ellipse(cr, 0.245, 0.87, 0.05, 0.04);
    fillAndOutline(cr, kSkin);
}

void jackHalberd(cairo_t* cr, double half) {
    constexpr Rgb steel = rgb(0xC9CED6);
    cairo_new_path(cr);
    // The shaft ends at half + 0.02, beyond the clip, as the king's rod does. Blade and hand are
    // painted later and overlap it.
    cairo_rectangle(cr, 0.817, 0.2, 0.026, half - 0.18);
    fillAndOutline(cr, rgb(0x8D5A2B), 1.1);
    // Spike and axe blade.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.83, 0.06);
    cairo_line_to(cr, 0.848, 0.2);
    cairo_line_to(cr, 0.812, 0.2);
    cairo_close_path(cr);
    fillAndOutline(cr, steel, 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.819, 0.21);
    cairo_curve_to(cr, 0.75, 0.2, 0.72, 0.24, 0.73, 0.31);
    cairo_curve_to(cr, 0.76, 0.28, 0.8, 0.28, 0.819, 0.29);
    cairo_close_path(cr);
    fillAndOutline(cr, steel, 1.1);
    cairo_new_path(cr);
    ellipse(cr, 0.83, 0.8, 0.05, 0.04);
    fillAndOutline(cr, kSkin);
}

// Expects an origin at the half's top-left corner and a scale of one frame width per unit. The
// shift below is not undone here, so the caller has to save and restore the context.
void figureHalf(cairo_t* cr, Suit suit, int rank, double half) {
    const Palette p = paletteFor(suit);
    // Moves the figure down to make room for tall headgear. The king's crown balls reach up to
    // 0.067, which the head's enlargement turns into about -0.024; the shift brings that to about
    // 0.016, inside the frame.
    cairo_translate(cr, 0.0, 0.04);
    robe(cr, p, rank, half);
    if (rank == 13) {
        kingSceptre(cr, half);
    } else if (rank == 12) {
        queenFlower(cr);
    } else {
        jackHalberd(cr, half);
    }
    // The head is drawn larger than the body so faces stay readable on a small card.
    cairo_save(cr);
    // The three calls scale about the point (0.5, 0.57), where the neck meets the collar. That
    // point stays in place, so the larger head remains seated on the body.
    cairo_translate(cr, 0.5, 0.57);
    cairo_scale(cr, 1.18, 1.18);
    cairo_translate(cr, -0.5, -0.57);
    if (rank == 13) {
        kingHairAndBeard(cr);
        faceFeatures(cr, rank);
        kingCrown(cr, p);
    } else if (rank == 12) {
        queenHair(cr);
        faceFeatures(cr, rank);
        queenCrown(cr, p);
    } else {
        jackHair(cr);
        faceFeatures(cr, rank);
        jackCap(cr, p);
    }
    cairo_restore(cr);
    // The suit beside the head tells the suit even when only the picture is seen.
    fillSuit(cr, suit, 0.15, 0.1, 0.15, p.ink);
}

} // namespace

// x, y, width and height give the frame in the caller's units. Width must not be zero, as it is
// both a divisor and a scale. Any rank other than 12 or 13 is drawn as a jack.
void drawCourtPortrait(cairo_t* cr, const FontLibrary& /*fonts*/, Suit suit, int rank, double x,
                       double y, double width, double height) {
    const Palette p = paletteFor(suit);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    setColor(cr, kFrameFill);
    // The path is kept because the same rectangle becomes the clip for both halves.
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    // For a frame 148 wide and 367 high this is 183.5 / 148, about 1.24 units.
    const double half = (height / 2.0) / width;
    for (int end = 0; end < 2; ++end) {
        cairo_save(cr);
        if (end == 1) {
            // Turns the half about the frame's centre: its origin lands on the frame's
            // bottom-right corner, and its lower edge falls on the same middle line as the upright
            // half.
            cairo_translate(cr, x + width / 2.0, y + height / 2.0);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -width / 2.0, -height / 2.0);
        } else {
            cairo_translate(cr, x, y);
        }
        // Each half is clipped at the middle line, so the second cannot paint over the first. The
        // rectangle is set before the scale and is therefore still in frame units, not figure
        // units.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.0, 0.0, width, height / 2.0);
        cairo_clip(cr);
        // Both axes use the width, so circles stay round whatever the frame's proportions.
        cairo_scale(cr, width, width);
        figureHalf(cr, suit, rank, half);
        cairo_restore(cr);
    }
    // Drops the frame's clip before the border is drawn; otherwise the outer half of the 2.5 wide
    // line would be cut off.
    cairo_restore(cr);

    // Frame: a line in the suit's ink, a gold rule inside it, and the middle line.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, p.ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 4.0, y + 4.0, width - 8.0, height - 8.0);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, kDarkGold, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y + height / 2.0);
    cairo_line_to(cr, x + width, y + height / 2.0);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, p.ink);
    cairo_stroke(cr);
}

} // namespace Cardora::Tools

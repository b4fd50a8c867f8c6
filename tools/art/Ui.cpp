/*
 * Draws the interface pieces: icons, switch, radio button, check mark, close button, panel,
 * buttons, stars and trophy. Icons and the trophy are laid out in a unit square that is scaled to
 * the canvas, while the other pieces work in pixels. Pieces are built from back to front, with any
 * shadow laid down first, then the filled shape, its outline and its highlights. Most painters
 * leave their source and line settings behind on the canvas context, so each sets what it needs
 * before drawing.
 */
#include "tools/art/Artwork.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace Cardora::Tools {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kGreen = rgb(0x34B866);
constexpr Rgb kDeepGreen = rgb(0x1F8446);

// Paints a blurred, offset silhouette of `shape` as a shadow under what is drawn next.
void dropShadow(const Canvas& target, const std::function<void(cairo_t*)>& shape, double dx,
                double dy, int radius, double alpha) {
    // The shape is drawn on a scratch canvas because the blur works on a whole canvas and would
    // soften what the target already holds. The callback should only append a path, since the fill
    // happens here. Shape and offset are in pixels, so call this while the target has no scaling.
    Canvas shadow(target.width(), target.height());
    cairo_t* s = shadow.cr();
    cairo_translate(s, dx, dy);
    shape(s);
    // The silhouette is solid black; `alpha` is applied once, when the blurred result is laid
    // down.
    cairo_set_source_rgba(s, 0.0, 0.0, 0.0, 1.0);
    cairo_fill(s);
    blur(shadow, radius);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // Placed at the origin because the offset is already part of the scratch drawing.
    cairo_set_source_surface(cr, shadow.surface(), 0.0, 0.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Icons are drawn in a unit square; strokes use this width unless stated.
constexpr double kStroke = 0.085;

// Strokes and uses up the current path. Width, cap and join stay set on the context afterwards.
// The width is in the caller's units, so 0.1 is a tenth of the icon.
void strokeUnit(cairo_t* cr, double width = kStroke) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A tilted outline stands behind a solid upright card. The tilt is about 13 degrees to the left,
// around the middle of the rear card, and is undone before the front card is drawn.
void newGameIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0.4, 0.52);
    cairo_rotate(cr, -0.22);
    cairo_new_path(cr);
    roundedRect(cr, -0.2, -0.28, 0.4, 0.56, 0.07);
    strokeUnit(cr, 0.07);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 0.38, 0.2, 0.42, 0.6, 0.07);
    cairo_fill(cr);
    // The plus is cut out of the front card.
    cairo_save(cr);
    // The clear operator erases to transparent instead of painting a colour, so the plus shows
    // whatever the icon is later placed on. The surrounding save and restore bring normal painting
    // back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.59, 0.37);
    cairo_line_to(cr, 0.59, 0.63);
    cairo_move_to(cr, 0.46, 0.5);
    cairo_line_to(cr, 0.72, 0.5);
    strokeUnit(cr, 0.08);
    cairo_restore(cr);
}

// Walks 32 points round the centre, four to a tooth: two at the outer radius, then two at the
// inner one. The half step turns the wheel so that a tooth is centred on angle 0, with its corners
// at -5.625 and +5.625 degrees.
void settingsIcon(cairo_t* cr) {
    constexpr int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2.0 * kPi * (i - 0.5) / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? 0.42 : 0.32;
        // With an empty path the first cairo_line_to acts as a move, so the loop needs no special
        // first point.
        cairo_line_to(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_save(cr);
    // The hub is erased after the wheel is filled; in the other order the fill would cover the
    // hole.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.13, 0.0, 2.0 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void hintIcon(cairo_t* cr) {
    // A light bulb with rays.
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so the arc runs from lower left over the top to lower
    // right. The gap at the bottom is closed by the two neck points.
    cairo_arc(cr, 0.5, 0.42, 0.22, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, 0.6, 0.7);
    cairo_line_to(cr, 0.4, 0.7);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.41, 0.77);
    cairo_line_to(cr, 0.59, 0.77);
    cairo_move_to(cr, 0.44, 0.85);
    cairo_line_to(cr, 0.56, 0.85);
    strokeUnit(cr, 0.055);
    // Five rays at 45 degree steps, from straight left over the top to straight right. They start
    // 0.31 from the bulb's centre, clear of its 0.22 radius.
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (1.0 + 0.25 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5 + 0.31 * std::cos(a), 0.42 + 0.31 * std::sin(a));
        cairo_line_to(cr, 0.5 + 0.4 * std::cos(a), 0.42 + 0.4 * std::sin(a));
        strokeUnit(cr, 0.055);
    }
    // A highlight cut into the glass.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.42, 0.13, kPi * 1.05, kPi * 1.45);
    strokeUnit(cr, 0.04);
    cairo_restore(cr);
}

void undoIcon(cairo_t* cr) {
    constexpr double cx = 0.52, cy = 0.56, r = 0.25;
    cairo_new_path(cr);
    // Runs anticlockwise from the lower right over the top to just above the left end, about 203
    // degrees. Cairo lowers the end angle by whole turns until it is below the start, so kPi +
    // 0.15 works here.
    cairo_arc_negative(cr, cx, cy, r, 0.55, kPi + 0.15);
    strokeUnit(cr, 0.1);
    // Arrow head at the left end, pointing down along the curve.
    const double ex = cx + r * std::cos(kPi + 0.15);
    const double ey = cy + r * std::sin(kPi + 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 0.16, ey - 0.04);
    cairo_line_to(cr, ex + 0.14, ey - 0.06);
    cairo_line_to(cr, ex - 0.02, ey + 0.2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.03);
    // Filling and then stroking the same path with round joins softens the corners of the head.
    // The fill has to preserve the path or the stroke would have nothing to draw.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void autoCompleteIcon(cairo_t* cr) {
    // A magic wand with sparkles.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.2, 0.82);
    cairo_line_to(cr, 0.58, 0.44);
    strokeUnit(cr, 0.1);
    cairo_new_path(cr);
    starPath(cr, 0.66, 0.34, 0.17, 0.07, 5, 0.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The three small sparkles are separate sub-paths of one path, so a single fill covers them
    // all.
    starPath(cr, 0.3, 0.26, 0.08, 0.025, 4);
    starPath(cr, 0.84, 0.66, 0.07, 0.022, 4);
    starPath(cr, 0.5, 0.13, 0.05, 0.016, 4);
    cairo_fill(cr);
}

void timerIcon(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.56, 0.32, 0.0, 2.0 * kPi);
    strokeUnit(cr, 0.1);
    cairo_new_path(cr);
    // The button ends at y = 0.18, just above the ring, whose outer edge is at 0.56 - 0.32 - 0.05
    // = 0.19.
    cairo_rectangle(cr, 0.42, 0.08, 0.16, 0.1);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Both hands start at the ring's centre, so their round caps merge into one pivot.
    cairo_move_to(cr, 0.5, 0.56);
    cairo_line_to(cr, 0.5, 0.38);
    cairo_move_to(cr, 0.5, 0.56);
    cairo_line_to(cr, 0.62, 0.64);
    strokeUnit(cr, 0.09);
}

void scoreIcon(cairo_t* cr) {
    cairo_new_path(cr);
    // The outline adds 0.03 to the 0.44 outer radius. That makes 0.47, which from a centre at y =
    // 0.53 just reaches the bottom of the unit square.
    starPath(cr, 0.5, 0.53, 0.44, 0.19, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.06);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void movesIcon(cairo_t* cr) {
    // Two opposed arrows: cards going back and forth.
    for (int i = 0; i < 2; ++i) {
        // `dir` mirrors the same geometry. The upper arrow has its shaft from 0.16 to 0.76 and its
        // tip at 0.86; the lower one runs from 0.84 to 0.24 with its tip at 0.14.
        const double y = i == 0 ? 0.34 : 0.66;
        const double dir = i == 0 ? 1.0 : -1.0;
        const double tip = 0.5 + dir * 0.36;
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5 - dir * 0.34, y);
        // The shaft stops 0.1 short of the tip so that its round cap stays hidden inside the head.
        cairo_line_to(cr, tip - dir * 0.1, y);
        strokeUnit(cr, 0.1);
        cairo_new_path(cr);
        cairo_move_to(cr, tip, y);
        cairo_line_to(cr, tip - dir * 0.18, y - 0.14);
        cairo_line_to(cr, tip - dir * 0.18, y + 0.14);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 0.03);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
}

} // namespace

// Sets up what the icon functions rely on: unit coordinates and a white source, which none of them
// changes. Their cut-outs erase everything beneath them, so the canvas should start transparent. A
// canvas that isn't square stretches the icon, and the final restore drops the line settings the
// icons leave behind.
void drawIcon(const Canvas& canvas, Icon icon) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_scale(cr, canvas.width(), canvas.height());
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    switch (icon) {
    case Icon::NewGame:
        newGameIcon(cr);
        break;
    case Icon::Settings:
        settingsIcon(cr);
        break;
    case Icon::Hint:
        hintIcon(cr);
        break;
    case Icon::Undo:
        undoIcon(cr);
        break;
    case Icon::AutoComplete:
        autoCompleteIcon(cr);
        break;
    case Icon::Timer:
        timerIcon(cr);
        break;
    case Icon::Score:
        scoreIcon(cr);
        break;
    case Icon::Moves:
        movesIcon(cr);
        break;
    }
    cairo_restore(cr);
}

void drawSwitch(const Canvas& canvas, bool on) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // Half the track height, which makes the ends full half circles. A height of 64 gives 28, and
    // a knob of radius 23.
    const double r = (h - 8.0) / 2.0;
    cairo_new_path(cr);
    roundedRect(cr, 4.0, 4.0, w - 8.0, h - 8.0, r);
    cairo_pattern_t* track = cairo_pattern_create_linear(0.0, 4.0, 0.0, h - 4.0);
    addStop(track, 0.0, on ? rgb(0x3CCB70) : rgb(0xB9BEC7));
    addStop(track, 1.0, on ? kDeepGreen : rgb(0x9CA2AD));
    cairo_set_source(cr, track);
    cairo_fill(cr);
    // The context keeps its own reference to its source, so the pattern can be released here.
    // Without this call it would leak.
    cairo_pattern_destroy(track);
    // The knob is centred on the track's round end, which leaves an even 5 pixel rim. At 120 x 64
    // that is x = 88 when on and 32 when off.
    const double kx = on ? w - 4.0 - r : 4.0 + r;
    const double ky = h / 2.0;
    dropShadow(
        canvas, [&](cairo_t* s) { cairo_arc(s, kx, ky, r - 5.0, 0.0, 2.0 * kPi); }, 0.0, 2.0, 3,
        0.35);
    cairo_new_path(cr);
    cairo_arc(cr, kx, ky, r - 5.0, 0.0, 2.0 * kPi);
    cairo_pattern_t* knob = cairo_pattern_create_linear(0.0, ky - r, 0.0, ky + r);
    addStop(knob, 0.0, rgb(0xFFFFFF));
    addStop(knob, 1.0, rgb(0xE9ECF0));
    cairo_set_source(cr, knob);
    cairo_fill(cr);
    cairo_pattern_destroy(knob);
}

// Size and centre both come from the width, so the canvas is expected to be square.
void drawRadio(const Canvas& canvas, bool on) {
    cairo_t* cr = canvas.cr();
    const double c = canvas.width() / 2.0;
    cairo_new_path(cr);
    // The 5 pixel inset leaves room for the outer half of the 4.5 pixel ring.
    cairo_arc(cr, c, c, c - 5.0, 0.0, 2.0 * kPi);
    setColor(cr, rgb(0xFFFFFF));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    setColor(cr, on ? kGreen : rgb(0x9AA1AB));
    cairo_stroke(cr);
    if (on) {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, c * 0.45, 0.0, 2.0 * kPi);
        setColor(cr, kGreen);
        cairo_fill(cr);
    }
}

void drawCheckMark(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    // The shadow goes down before the disc, using the same circle, so that only its blurred,
    // lowered edge shows.
    dropShadow(
        canvas, [&](cairo_t* c) { cairo_arc(c, s / 2.0, s / 2.0, s / 2.0 - 6.0, 0.0, 2.0 * kPi); },
        0.0, 2.0, 3, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 6.0, 0.0, 2.0 * kPi);
    setColor(cr, kGreen);
    cairo_fill_preserve(cr);
    // Half of this ring lies outside the disc. That is s * 0.03, which fits the 6 pixel margin for
    // canvases up to 200 pixels wide.
    cairo_set_line_width(cr, s * 0.06);
    setColor(cr, rgb(0xFFFFFF));
    cairo_stroke(cr);
    // The tick is stroked with the white source still set from the ring.
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.3, s * 0.52);
    cairo_line_to(cr, s * 0.44, s * 0.66);
    cairo_line_to(cr, s * 0.71, s * 0.37);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawCloseButton(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double c = s / 2.0;
    // The 8 pixel inset leaves space for the shadow's 3 pixel drop and its blur.
    dropShadow(
        canvas, [&](cairo_t* x) { cairo_arc(x, c, c, c - 8.0, 0.0, 2.0 * kPi); }, 0.0, 3.0, 4,
        0.35);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 8.0, 0.0, 2.0 * kPi);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0.0, 8.0, 0.0, s - 8.0);
    addStop(fill, 0.0, rgb(0xF06262));
    addStop(fill, 1.0, rgb(0xC93434));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 4.0);
    setColor(cr, rgb(0xFFFFFF));
    cairo_stroke(cr);
    // Half the extent of the cross: on a 100 pixel canvas the strokes run from 33 to 67. They
    // reuse the white set for the ring.
    const double d = s * 0.17;
    cairo_new_path(cr);
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// All the proportions follow from `border`. A value of 40 gives an inset of 10, a corner radius of
// 24, a shadow drop of 4 and a blur radius of 5.
void drawPanel(const Canvas& canvas, int border) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const double inset = border / 4.0;
    const double radius = border * 0.6;
    // One path serves both shadow and panel, so the two can't drift apart when the proportions
    // change.
    auto shape = [&](cairo_t* c) {
        roundedRect(c, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    };
    dropShadow(canvas, shape, 0.0, inset * 0.4, static_cast<int>(inset / 2.0), 0.4);
    cairo_new_path(cr);
    shape(cr);
    setColor(cr, rgb(0xFFFCF5));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.0);
    setColor(cr, rgb(0xE2D9C6));
    cairo_stroke(cr);
}

void drawButton(const Canvas& canvas, bool primary) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const double lip = 7.0;
    // Half the face height, for fully round ends; the height must be above 19 for this to stay
    // positive. At a height of 100 the radius is 40.5, the face spans 6 to 87 and the lip shows
    // from 87 to 94.
    const double r = (h - 12.0 - lip) / 2.0;
    auto body = [&](cairo_t* c, double dy) {
        roundedRect(c, 6.0, 6.0 + dy, w - 12.0, h - 12.0 - lip, r);
    };
    // The darker lip under the face gives the button its pressable depth.
    cairo_new_path(cr);
    body(cr, lip);
    setColor(cr, primary ? rgb(0x17703A) : rgb(0xB8BFCA));
    cairo_fill(cr);
    cairo_new_path(cr);
    body(cr, 0.0);
    cairo_pattern_t* face = cairo_pattern_create_linear(0.0, 6.0, 0.0, h - lip - 6.0);
    addStop(face, 0.0, primary ? rgb(0x52CF7E) : rgb(0xFFFFFF));
    addStop(face, 1.0, primary ? rgb(0x2B9F54) : rgb(0xE8EBF0));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, primary ? rgb(0x1E8444) : rgb(0xC4CAD4));
    cairo_stroke(cr);
    // A soft shine along the top edge.
    cairo_new_path(cr);
    // The shine is inset by 0.6 of the end radius on each side to keep clear of the round ends.
    // Its corner radius is half its height, which makes it a pill.
    roundedRect(cr, 6.0 + r * 0.6, 10.0, w - 12.0 - r * 1.2, (h - lip) * 0.22, (h - lip) * 0.11);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, primary ? 0.28 : 0.6);
    cairo_fill(cr);
}

void drawStarParticle(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double c = s / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0.0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.97, 0.8, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1.0, 0.88, 0.45, 0.35);
    // The glow reaches zero alpha at the canvas edge, and cairo extends that last stop outwards,
    // so painting the whole canvas leaves the corners clear.
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.8, 0.3, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The star gets its own canvas so that the blur softens only the star and not the glow already
    // painted.
    Canvas core(canvas.width(), canvas.height());
    cairo_new_path(core.cr());
    starPath(core.cr(), c, c, s * 0.36, s * 0.14, 5);
    cairo_set_source_rgb(core.cr(), 1.0, 1.0, 1.0);
    cairo_fill(core.cr());
    blur(core, 1);
    cairo_set_source_surface(cr, core.surface(), 0.0, 0.0);
    cairo_paint(cr);
}

void drawRateStar(const Canvas& canvas, bool filled) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double c = s / 2.0;
    // The shadow and the star share this path. The centre sits 4% below the middle.
    auto shape = [&](cairo_t* x) { starPath(x, c, c * 1.04, s * 0.44, s * 0.2, 5); };
    // Only a filled star casts a shadow; an empty one stays flat.
    if (filled)
        dropShadow(canvas, shape, 0.0, s * 0.025, 3, 0.3);
    cairo_new_path(cr);
    shape(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.05);
    if (filled) {
        cairo_pattern_t* gold = cairo_pattern_create_linear(0.0, s * 0.08, 0.0, s * 0.92);
        addStop(gold, 0.0, rgb(0xFFD76A));
        addStop(gold, 1.0, rgb(0xF0A22C));
        cairo_set_source(cr, gold);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gold);
        setColor(cr, rgb(0xD98A1C));
        cairo_stroke(cr);
        // A shine on the upper left arm.
        cairo_new_path(cr);
        starPath(cr, c * 0.86, c * 0.86, s * 0.1, s * 0.04, 4);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.55);
        cairo_fill(cr);
    } else {
        setColor(cr, rgb(0xF2F0EA));
        cairo_fill_preserve(cr);
        setColor(cr, rgb(0xC3C7CF));
        cairo_stroke(cr);
    }
}

void drawTrophy(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // Returns a new pattern that the caller must destroy. The gradient runs diagonally between the
    // two heights, so each part passes them its own top and bottom.
    auto gold = [&](double y0, double y1) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0.2, y0, 0.8, y1);
        addStop(g, 0.0, rgb(0xFFE38A));
        addStop(g, 0.45, rgb(0xF4B73A));
        addStop(g, 1.0, rgb(0xC07F12));
        return g;
    };
    // Handles.
    cairo_new_path(cr);
    cairo_arc(cr, 0.26, 0.34, 0.1, kPi * 0.5, kPi * 1.6);
    // Without a new sub-path, cairo would join the end of the left handle to the start of the
    // right one with a straight line. The second arc runs the other way to mirror the first.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0.74, 0.34, 0.1, kPi * 0.5, -kPi * 0.6);
    cairo_set_line_width(cr, 0.045);
    setColor(cr, rgb(0xD6961F));
    cairo_stroke(cr);
    // Cup, stem and base.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.24, 0.16);
    cairo_line_to(cr, 0.76, 0.16);
    cairo_curve_to(cr, 0.76, 0.44, 0.66, 0.56, 0.5, 0.58);
    cairo_curve_to(cr, 0.34, 0.56, 0.24, 0.44, 0.24, 0.16);
    cairo_close_path(cr);
    cairo_pattern_t* cup = gold(0.16, 0.58);
    cairo_set_source(cr, cup);
    cairo_fill(cr);
    cairo_pattern_destroy(cup);
    cairo_new_path(cr);
    // The stem begins 0.01 above the cup's lowest point, so no gap shows between them.
    cairo_move_to(cr, 0.46, 0.57);
    cairo_line_to(cr, 0.54, 0.57);
    cairo_line_to(cr, 0.56, 0.72);
    cairo_line_to(cr, 0.44, 0.72);
    cairo_close_path(cr);
    roundedRect(cr, 0.33, 0.72, 0.34, 0.07, 0.02);
    roundedRect(cr, 0.27, 0.79, 0.46, 0.09, 0.025);
    // Stem and both base plates are one path, so a single gradient runs from the stem's top at
    // 0.57 to the base's bottom at 0.88.
    cairo_pattern_t* base = gold(0.57, 0.88);
    cairo_set_source(cr, base);
    cairo_fill(cr);
    cairo_pattern_destroy(base);
    cairo_new_path(cr);
    roundedRect(cr, 0.36, 0.815, 0.28, 0.035, 0.01);
    setColor(cr, rgb(0x8A5A0C), 0.6);
    cairo_fill(cr);
    // The star on the cup and a shine down its left side.
    cairo_new_path(cr);
    starPath(cr, 0.5, 0.33, 0.11, 0.045, 5);
    setColor(cr, rgb(0xFFFFFF), 0.92);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.3, 0.2);
    cairo_curve_to(cr, 0.3, 0.36, 0.34, 0.44, 0.4, 0.5);
    cairo_set_line_width(cr, 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.45);
    cairo_stroke(cr);
    // Undoes the unit scaling and line settings, so that the canvas is back in pixels for whatever
    // is drawn next.
    cairo_restore(cr);
}

} // namespace Cardora::Tools

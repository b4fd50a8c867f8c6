/*
 * Draws the back of a card in one of four designs picked by name. drawCardBack lays the white
 * blank, clips to a rounded panel inside the margin, paints a radial ground there, runs one
 * pattern function in panel coordinates and finishes with a double border. The patterns take their
 * colours from the BackStyle that styleOf returns and run past the panel's edges on purpose,
 * relying on that clip to trim them.
 */
#include "tools/art/Artwork.h"

#include <cmath>
#include <numbers>

namespace Cardora::Tools {

namespace {

constexpr double kPi = std::numbers::pi;
// On a 288 by 403 canvas this leaves a panel of 262 by 377.
constexpr double kMargin = 13.0;

// light and dark make the radial ground, and dark also fills shapes in the centre ornaments; line
// draws the repeating pattern and accent the highlights.
struct BackStyle {
    Rgb light;
    Rgb dark;
    Rgb line;
    Rgb accent;
};

// A guilloche rosette: `copies` closed curves r(θ) = radius + wave·sin(lobes·θ + phase), each
// copy's phase shifted a little further so the curves interlace as on engraved banknotes.
void rosette(cairo_t* cr, double cx, double cy, double radius, double wave, int lobes, int copies,
             double lineWidth, Rgb color, double alpha) {
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, color, alpha);
    for (int c = 0; c < copies; ++c) {
        // The phases spread evenly over a full turn, so 6 copies lie 60 degrees apart. The second
        // sine below takes the phase with the opposite sign, which changes each copy's shape as
        // well as its position. A curve never goes beyond radius + 1.25 * wave.
        const double phase = 2.0 * kPi * c / copies;
        cairo_new_path(cr);
        constexpr int steps = 900;
        for (int i = 0; i <= steps; ++i) {
            const double t = 2.0 * kPi * i / steps;
            const double r = radius + wave * std::sin(lobes * t + phase) +
                             wave * 0.25 * std::sin(3.0 * lobes * t - phase);
            const double x = cx + r * std::cos(t);
            const double y = cy + r * std::sin(t);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
        cairo_stroke(cr);
    }
}

void diagonalLattice(cairo_t* cr, double w, double h, double step, Rgb color, double alpha,
                     double lineWidth) {
    cairo_new_path(cr);
    // Each line leans across a distance of h, so starting at -h also brings in the lines that
    // enter through the left edge.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0.0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0.0);
    }
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, color, alpha);
    cairo_stroke(cr);
}

void latticeBack(cairo_t* cr, double w, double h, const BackStyle& s) {
    diagonalLattice(cr, w, h, 20.0, s.line, 0.32, 1.3);
    // Small diamonds at every crossing.
    for (double y = 0.0; y <= h + 20.0; y += 10.0) {
        const int row = static_cast<int>(std::lround(y / 10.0));
        for (double x = (row % 2 == 0) ? 0.0 : 10.0; x <= w + 20.0; x += 20.0) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 3.2);
            cairo_line_to(cr, x + 3.2, y);
            cairo_line_to(cr, x, y + 3.2);
            cairo_line_to(cr, x - 3.2, y);
            cairo_close_path(cr);
            setColor(cr, s.line, 0.55);
            cairo_fill(cr);
        }
    }
    const double cx = w / 2.0, cy = h / 2.0;
    // A solid disc hides the lattice so the rosettes read clearly. The larger one reaches at most
    // 56 + 1.25 * 16 = 76 and stays within the disc's 78.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 78.0, 0.0, 2.0 * kPi);
    setColor(cr, s.dark);
    cairo_fill(cr);
    rosette(cr, cx, cy, 56.0, 16.0, 12, 6, 1.2, s.line, 0.9);
    rosette(cr, cx, cy, 28.0, 8.0, 8, 4, 1.0, s.accent, 0.95);
    // Stroked last, the ring covers radius 77 to 79 and so hides the disc's edge.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 78.0, 0.0, 2.0 * kPi);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, s.accent, 0.9);
    cairo_stroke(cr);
}

void guillocheBack(cairo_t* cr, double w, double h, const BackStyle& s) {
    // Bands of interlaced waves filling the panel.
    cairo_set_line_width(cr, 1.1);
    // Band centres run from -10 to 410 in steps of 28, which fills a panel 377 high. A wave strays
    // at most 10 + 3 = 13 from its centre, so neighbouring bands never touch.
    for (int band = 0; band < 16; ++band) {
        const double y0 = -10.0 + band * 28.0;
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            for (int i = 0; i <= 300; ++i) {
                const double x = w * i / 300.0;
                // The four waves of a band are a quarter period apart, 9 units of 36, which makes
                // them interlace. The small ripple has a third of that period and is the same for
                // all four.
                const double y = y0 + 10.0 * std::sin(2.0 * kPi * x / 36.0 + k * kPi / 2.0) +
                                 3.0 * std::sin(2.0 * kPi * x / 12.0);
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
            setColor(cr, s.line, 0.3);
            cairo_stroke(cr);
        }
    }
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_new_path(cr);
    // The scale applies only while the arc is added. The path survives the restore, so the fill
    // below sees an ellipse 82 wide and about 110.7 high, measured from its centre.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.35);
    cairo_arc(cr, 0.0, 0.0, 82.0, 0.0, 2.0 * kPi);
    cairo_restore(cr);
    setColor(cr, s.dark);
    cairo_fill(cr);
    rosette(cr, cx, cy, 62.0, 18.0, 9, 9, 1.1, s.accent, 0.85);
    rosette(cr, cx, cy, 34.0, 10.0, 6, 6, 1.0, s.line, 0.9);
    fillSuit(cr, Suit::Heart, cx, cy, 26.0, s.accent);
}

void quatrefoilBack(cairo_t* cr, double w, double h, const BackStyle& s) {
    constexpr double step = 36.0;
    cairo_set_line_width(cr, 1.4);
    // Both loops go one step past the panel so that the motifs cut by the right and bottom edges
    // are drawn too.
    for (double y = 0.0; y <= h + step; y += step) {
        for (double x = 0.0; x <= w + step; x += step) {
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                // Four circles of radius 8.5 sit 8.5 from the grid point, so all of them pass
                // through it. The motif reaches 17 each way, just short of half the 36 step, and
                // neighbours stay apart.
                const double a = kPi / 2.0 * i;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + 8.5 * std::cos(a), y + 8.5 * std::sin(a), 8.5, 0.0, 2.0 * kPi);
            }
            setColor(cr, s.line, 0.38);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x + step / 2.0, y + step / 2.0, 2.4, 0.0, 2.0 * kPi);
            setColor(cr, s.accent, 0.7);
            cairo_fill(cr);
        }
    }
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_new_path(cr);
    roundedRect(cr, cx - 70.0, cy - 100.0, 140.0, 200.0, 60.0);
    setColor(cr, s.dark);
    // The path is kept so the same outline can be stroked as a border.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, s.accent, 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(cr, cx - 62.0, cy - 92.0, 124.0, 184.0, 54.0);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, s.line, 0.8);
    cairo_stroke(cr);
    rosette(cr, cx, cy, 40.0, 9.0, 4, 8, 1.1, s.line, 0.85);
    cairo_new_path(cr);
    starPath(cr, cx, cy, 24.0, 10.0, 8);
    setColor(cr, s.accent);
    cairo_fill(cr);
}

void sunburstBack(cairo_t* cr, double w, double h, const BackStyle& s) {
    const double cx = w / 2.0, cy = h / 2.0;
    constexpr int rays = 48;
    // Each ray fills half of its 7.5 degree slot, leaving an equal gap. The length of 400 passes
    // the corners of a 262 by 377 panel, which are about 230 from the centre.
    for (int i = 0; i < rays; ++i) {
        const double a0 = 2.0 * kPi * i / rays;
        const double a1 = 2.0 * kPi * (i + 0.5) / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 400.0 * std::cos(a0), cy + 400.0 * std::sin(a0));
        cairo_line_to(cr, cx + 400.0 * std::cos(a1), cy + 400.0 * std::sin(a1));
        cairo_close_path(cr);
        setColor(cr, s.line, 0.08);
        cairo_fill(cr);
    }
    for (int ring = 1; ring <= 9; ++ring) {
        const double r = 22.0 * ring + 30.0;
        // The dot count grows with the radius to keep the spacing nearly even: ring 1 has 18 dots
        // at radius 52 and ring 9 has 82 at radius 228, both roughly 18 apart.
        const int dots = 10 + ring * 8;
        for (int i = 0; i < dots; ++i) {
            // Odd rings turn by half a dot spacing, which staggers them against the even ones.
            const double a = 2.0 * kPi * (i + 0.5 * (ring % 2)) / dots;
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), ring % 3 == 0 ? 2.6 : 1.7,
                      0.0, 2.0 * kPi);
            setColor(cr, ring % 3 == 0 ? s.accent : s.line, 0.6);
            cairo_fill(cr);
        }
    }
    rosette(cr, cx, cy, 44.0, 12.0, 10, 5, 1.1, s.line, 0.8);
    cairo_new_path(cr);
    starPath(cr, cx, cy, 30.0, 13.0, 8, kPi / 8.0);
    setColor(cr, s.accent);
    cairo_fill(cr);
    cairo_new_path(cr);
    starPath(cr, cx, cy, 18.0, 8.0, 8);
    setColor(cr, s.dark);
    cairo_fill(cr);
}

// The names tested here must match those in drawCardBack, which picks the pattern separately. Any
// other name gets the blue style here and the lattice there.
BackStyle styleOf(const std::string& name) {
    if (name == "back_red") {
        return {rgb(0xB51F35), rgb(0x7A0F20), rgb(0xFFD9DE), rgb(0xF2C45A)};
    }
    if (name == "back_green") {
        return {rgb(0x1C7D57), rgb(0x0E4A33), rgb(0xD6F5E3), rgb(0xF0CF6A)};
    }
    if (name == "back_purple") {
        return {rgb(0x6A3DA8), rgb(0x3A1F66), rgb(0xEADCFF), rgb(0xF5C95C)};
    }
    return {rgb(0x2553B0), rgb(0x142F6E), rgb(0xD8E6FF), rgb(0xF2C45A)};
}

} // namespace

void drawCardBack(const Canvas& canvas, const std::string& name) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    const BackStyle s = styleOf(name);
    // cardBlank leaves its clip in place, so the state is saved first and the restore at the end
    // hands the canvas back unclipped.
    cairo_save(cr);
    cardBlank(cr, w, h, rgb(0xFFFFFF));

    // The printed panel inside the white margin.
    cairo_new_path(cr);
    roundedRect(cr, kMargin, kMargin, w - 2.0 * kMargin, h - 2.0 * kMargin, 10.0);
    // This clip narrows the one left by cardBlank and holds for the ground, the pattern and both
    // border lines.
    cairo_clip(cr);
    // The outer circle has a radius of 0.6 * h, about 242 on a card 403 high, so the blend ends
    // just beyond the panel's corners.
    cairo_pattern_t* ground =
        cairo_pattern_create_radial(w / 2.0, h / 2.0, 10.0, w / 2.0, h / 2.0, h * 0.6);
    addStop(ground, 0.0, s.light);
    addStop(ground, 1.0, mix(s.light, s.dark, 0.7));
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(ground);

    cairo_save(cr);
    // Pattern functions take the panel's top-left corner as their origin and receive the panel's
    // size, not the card's.
    cairo_translate(cr, kMargin, kMargin);
    const double pw = w - 2.0 * kMargin, ph = h - 2.0 * kMargin;
    if (name == "back_red") {
        guillocheBack(cr, pw, ph, s);
    } else if (name == "back_green") {
        quatrefoilBack(cr, pw, ph, s);
    } else if (name == "back_purple") {
        sunburstBack(cr, pw, ph, s);
    } else {
        latticeBack(cr, pw, ph, s);
    }
    cairo_restore(cr);

    // A fine double border inside the panel.
    cairo_new_path(cr);
    roundedRect(cr, kMargin + 7.0, kMargin + 7.0, w - 2.0 * kMargin - 14.0,
                h - 2.0 * kMargin - 14.0, 6.0);
    cairo_set_line_width(cr, 2.0);
    setColor(cr, s.accent, 0.9);
    cairo_stroke(cr);
    roundedRect(cr, kMargin + 12.0, kMargin + 12.0, w - 2.0 * kMargin - 24.0,
                h - 2.0 * kMargin - 24.0, 4.0);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, s.line, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace Cardora::Tools

/*
 * Draws the logo, the backdrop with its suit pattern, the app icon and an icon for each game.
 * Sizes are fractions of the canvas, so a picture keeps its proportions at another resolution; the
 * backdrop's suit pattern is the exception and uses fixed pixels. The drawing functions move the
 * origin to where a card's bottom centre belongs and let emblemCard paint there, inside a save and
 * restore so that the next card starts from a clean transform. Painting runs from back to front.
 */
#include "tools/art/Artwork.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Cardora::Tools {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kRedInk = rgb(0xD21F3C);
constexpr Rgb kBlackInk = rgb(0x1B1B1F);

Rgb inkOf(Suit suit) {
    return isRed(suit) ? kRedInk : kBlackInk;
}

// A simplified card for logos and icons: white, rounded, one big suit and a corner rank.
// Drawn with its bottom centre at the origin after the caller's transform.
void emblemCard(cairo_t* cr, const FontLibrary& fonts, double w, Suit suit, const char* rank) {
    // For w = 100 the card is 140 tall and covers x from -50 to 50 and y from -140 to 0.
    const double h = w * 1.4;
    cairo_new_path(cr);
    // The shadow is the card's own outline moved right by 2% and down by 4% of the width. Painted
    // first, it shows only as a sliver along the right and bottom edges.
    roundedRect(cr, -w / 2.0 + w * 0.02, -h + w * 0.04, w, h, w * 0.08);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.28);
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, -w / 2.0, -h, w, h, w * 0.08);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0.0, -h, 0.0, 0.0);
    addStop(paper, 0.0, rgb(0xFFFFFF));
    addStop(paper, 1.0, rgb(0xF1EEE6));
    cairo_set_source(cr, paper);
    // The path is kept so that the border follows exactly the same outline. The context holds its
    // own reference to the gradient, which is why it can be released before the stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    cairo_set_line_width(cr, w * 0.012);
    setColor(cr, rgb(0x9A9A9A));
    cairo_stroke(cr);
    fillSuit(cr, suit, 0.0, -h * 0.47, w * 0.55, inkOf(suit));
    // A null rank leaves out both the letter and the small suit under it, which suits cards too
    // small for a readable corner.
    if (rank != nullptr) {
        setColor(cr, inkOf(suit));
        centredText(cr, fonts, Typeface::SerifBold, w * 0.26, rank, -w * 0.31, -h + w * 0.2);
        fillSuit(cr, suit, -w * 0.31, -h + w * 0.42, w * 0.14, inkOf(suit));
    }
}

struct FanCard {
    Suit suit;
    const char* rank;
};

// Four cards fanned about a pivot below them.
void cardFan(cairo_t* cr, const FontLibrary& fonts, double pivotX, double pivotY, double cardW,
             double lift, double spread) {
    const FanCard cards[] = {
        {Suit::Club, "J"}, {Suit::Diamond, "Q"}, {Suit::Heart, "K"}, {Suit::Spade, "A"}};
    // The angles are symmetrical about upright: a spread of 0.3 gives -0.45, -0.15, 0.15 and 0.45
    // radians. Later cards overlap earlier ones, so the ace ends up on top.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, pivotX, pivotY);
        cairo_rotate(cr, spread * (i - 1.5));
        // Because this shift follows the rotation, it runs along the card's own axis, and every
        // bottom centre lies on a circle of radius `lift` about the pivot.
        cairo_translate(cr, 0.0, -lift);
        emblemCard(cr, fonts, cardW, cards[i].suit, cards[i].rank);
        cairo_restore(cr);
    }
}

void feltSquare(cairo_t* cr, double size, Rgb light, Rgb dark) {
    cairo_new_path(cr);
    roundedRect(cr, 0.0, 0.0, size, size, size * 0.2);
    // The inner circle sits above the middle, which lifts the highlight. The outer radius of 0.75
    // reaches past the corners, about 0.71 of the size from the centre, so the shading runs on to
    // the edge.
    cairo_pattern_t* felt = cairo_pattern_create_radial(size * 0.5, size * 0.4, size * 0.05,
                                                        size * 0.5, size * 0.5, size * 0.75);
    addStop(felt, 0.0, light);
    addStop(felt, 1.0, dark);
    cairo_set_source(cr, felt);
    cairo_fill(cr);
    cairo_pattern_destroy(felt);
}

// Letters set one by one on their advance widths with extra tracking, centred on (cx, cy).
void spacedText(cairo_t* cr, const FontLibrary& fonts, const std::string& text, double size,
                double tracking, double cx, double cy) {
    fonts.use(cr, Typeface::SansBold, size);
    cairo_text_extents_t all;
    // The whole string is measured only for its height and bearing, which give all letters one
    // common baseline. The width is summed separately because tracking changes it.
    cairo_text_extents(cr, text.c_str(), &all);
    double total = 0.0;
    for (const char c : text) {
        // cairo wants terminated strings, so each byte becomes a string of its own; the text must
        // therefore be plain ASCII.
        const char letter[2] = {c, '\0'};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        total += e.x_advance;
    }
    // Tracking goes between letters, not after the last one: nine letters get eight gaps.
    total += tracking * static_cast<double>(text.size() - 1);
    double x = cx - total / 2.0;
    // y_bearing is the offset from the baseline to the top of the ink, negative for letters above
    // it. With a bearing of -20 and a height of 20 the baseline lies 10 below cy.
    const double baseline = cy - all.y_bearing - all.height / 2.0;
    cairo_new_path(cr);
    for (const char c : text) {
        const char letter[2] = {c, '\0'};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        // Each letter is placed explicitly, since the point cairo leaves after a letter includes
        // its advance but not the tracking.
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, letter);
        x += e.x_advance + tracking;
    }
    cairo_fill(cr);
}

} // namespace

void drawLogo(const Canvas& canvas, const FontLibrary& fonts) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    // With h = 1000 an upright card would span y from 120 to 540, which leaves the wordmark,
    // centred at 760, clear below the fan.
    cardFan(cr, fonts, w / 2.0, h * 0.66, h * 0.3, h * 0.12, 0.3);

    // The wordmark: heavy letters with a warm gold fill, a dark edge and a soft shadow.
    const double size = h * 0.25;
    const double cy = h * 0.76;
    cairo_save(cr);
    cairo_translate(cr, 0.0, h * 0.012);
    centredTextPath(cr, fonts, Typeface::SansBold, size, "Cardora", w / 2.0, cy);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    centredTextPath(cr, fonts, Typeface::SansBold, size, "Cardora", w / 2.0, cy);
    // The stroke straddles the outline and the gold fill then covers its inner half, so the
    // visible edge is about 0.045 of the letter size. Round joins keep sharp letter corners from
    // growing spikes.
    cairo_set_line_width(cr, size * 0.09);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, rgb(0x0E3B23));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0.0, cy - size * 0.4, 0.0, cy + size * 0.4);
    addStop(gold, 0.0, rgb(0xFFF6D8));
    addStop(gold, 0.5, rgb(0xFFD66B));
    addStop(gold, 1.0, rgb(0xE49A22));
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);

    setColor(cr, rgb(0xFFFFFF), 0.92);
    spacedText(cr, fonts, "SOLITAIRE", h * 0.06, h * 0.035, w / 2.0, h * 0.92);
}

void drawLogoBackground(const Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    cairo_pattern_t* ground =
        cairo_pattern_create_radial(w / 2.0, h * 0.42, w * 0.05, w / 2.0, h * 0.45, h * 0.7);
    addStop(ground, 0.0, rgb(0x237A45));
    addStop(ground, 1.0, rgb(0x08261A));
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    // A faint tiling of the four suits.
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int row = 0; row < 18; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift by half the 120 pixel pitch, like bricks. The centres reach from 60
            // to 1080 across and from 50 to 1920 down; whatever falls outside the canvas is
            // clipped.
            const double x = 60.0 + col * 120.0 + (row % 2) * 60.0;
            const double y = 50.0 + row * 110.0;
            cairo_new_path(cr);
            // Adding the row moves the suit order on by one each time: row 0 starts with a spade,
            // row 1 with a heart.
            suitPath(cr, suits[(row + col) % 4], x, y, 38.0);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.045);
            cairo_fill(cr);
        }
    }
}

void drawAppIcon(const Canvas& canvas, const FontLibrary& fonts) {
    cairo_t* cr = canvas.cr();
    // The width alone sets the scale, so the canvas is expected to be square.
    const double s = canvas.width();
    feltSquare(cr, s, rgb(0x35A05A), rgb(0x0E4526));
    cardFan(cr, fonts, s / 2.0, s * 0.98, s * 0.34, s * 0.3, 0.28);
}

void drawGameIcon(const Canvas& canvas, const FontLibrary& fonts, Game game) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    switch (game) {
    case Game::Klondike: {
        feltSquare(cr, s, rgb(0x35A05A), rgb(0x0E4526));
        // A short cascade as in a tableau column.
        const FanCard column[] = {
            {Suit::Spade, "K"}, {Suit::Heart, "Q"}, {Suit::Club, "J"}, {Suit::Diamond, "10"}};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // The first card reaches from 0.092s to 0.54s, and each later one sits 0.11s lower.
            // That strip keeps a covered card's rank in view, centred 0.064s below its top, while
            // the small suit under the rank is hidden.
            cairo_translate(cr, s * 0.5, s * 0.1 + s * 0.44 + i * s * 0.11);
            emblemCard(cr, fonts, s * 0.32, column[i].suit, column[i].rank);
            cairo_restore(cr);
        }
        break;
    }
    case Game::Spider: {
        feltSquare(cr, s, rgb(0x7B4BC0), rgb(0x2C1552));
        cairo_save(cr);
        cairo_translate(cr, s * 0.5, s * 0.86);
        emblemCard(cr, fonts, s * 0.5, Suit::Spade, "K");
        cairo_restore(cr);
        // A small spider hanging over the card.
        const double cx = s * 0.5, cy = s * 0.5;
        cairo_new_path(cr);
        for (int side = 0; side < 2; ++side) {
            const double d = side == 0 ? -1.0 : 1.0;
            for (int leg = 0; leg < 4; ++leg) {
                // The four angles are about -0.63, -0.21, 0.21 and 0.63 radians, and `d` mirrors
                // them to the other side. Lifting the first control point and lowering the end
                // bends each leg upwards before it drops to its foot.
                const double a = (leg - 1.5) * 0.42;
                cairo_move_to(cr, cx, cy);
                cairo_curve_to(
                    cr, cx + d * s * 0.12 * std::cos(a), cy + s * 0.12 * std::sin(a) - s * 0.06,
                    cx + d * s * 0.16 * std::cos(a), cy + s * 0.16 * std::sin(a),
                    cx + d * s * 0.2 * std::cos(a), cy + s * 0.2 * std::sin(a) + s * 0.03);
            }
        }
        cairo_set_line_width(cr, s * 0.022);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, kBlackInk);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The two discs are filled after the legs are stroked, so they cover the point where all
        // the legs meet.
        cairo_arc(cr, cx, cy + s * 0.03, s * 0.075, 0.0, 2.0 * kPi);
        cairo_arc(cr, cx, cy - s * 0.06, s * 0.045, 0.0, 2.0 * kPi);
        cairo_fill(cr);
        cairo_move_to(cr, cx, 0.0);
        // The thread stops just inside the head, whose top is 0.105s above cy, so no gap shows
        // between them.
        cairo_line_to(cr, cx, cy - s * 0.1);
        cairo_set_line_width(cr, s * 0.008);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.7);
        cairo_stroke(cr);
        break;
    }
    case Game::Freecell: {
        feltSquare(cr, s, rgb(0x3A86D0), rgb(0x11345E));
        // Four cells, one of them holding a card.
        for (int i = 0; i < 4; ++i) {
            // Cells are 0.18s wide on a pitch of 0.205s, which leaves gaps of 0.025s and ends the
            // row at 0.895s.
            const double x = s * (0.1 + 0.205 * i);
            cairo_new_path(cr);
            roundedRect(cr, x, s * 0.14, s * 0.18, s * 0.25, s * 0.025);
            cairo_set_line_width(cr, s * 0.014);
            cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.6);
            cairo_stroke(cr);
        }
        cairo_save(cr);
        // This is the bottom centre of the third cell: 0.51s for its left edge plus half its
        // width, and 0.14s + 0.25s down. A card 0.18s wide is 0.252s tall and so fills the cell.
        cairo_translate(cr, s * (0.1 + 0.205 * 2 + 0.09), s * 0.39);
        emblemCard(cr, fonts, s * 0.18, Suit::Heart, nullptr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, s * 0.5, s * 0.94);
        cairo_rotate(cr, -0.12);
        emblemCard(cr, fonts, s * 0.34, Suit::Club, "A");
        cairo_restore(cr);
        break;
    }
    }
}

} // namespace Cardora::Tools

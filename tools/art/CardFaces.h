#pragma once

// The card pictures: faces of every face set and the shared blank that each face, back and
// slot is drawn on. Cards are drawn at twice their largest on-screen size, 5:7 portrait.

#include "tools/art/Canvas.h"
#include "tools/art/FontLibrary.h"
#include "tools/art/Paint.h"

#include <string>

namespace Cardora::Tools {

inline constexpr int kCardWidth = 288;
inline constexpr int kCardHeight = 403;
// Corner radius of every card and slot, about 6% of the width.
inline constexpr double kCardRadius = 17.5;

enum class FaceSet { Classic, Modern };

// The folder name of a face set under Sprites/Cards/ ("classic", "modern").
std::string faceSetName(FaceSet set);
// The suit's name in face image paths ("spade", "heart", "club", "diamond").
std::string suitName(Suit suit);
// "A", "2" … "10", "J", "Q", "K" for ranks 1..13.
std::string rankLabel(int rank);

// Fills the card's rounded outline with its paper colour, strokes the thin grey edge, and
// leaves the clip on the paper so the caller's drawing stays inside the rounded corners.
void cardBlank(cairo_t* cr, double width, double height, Rgb paper);

void drawClassicFace(const Canvas& canvas, const FontLibrary& fonts, Suit suit, int rank);
void drawModernFace(const Canvas& canvas, const FontLibrary& fonts, Suit suit, int rank);

// The framed, double-headed portrait of a classic jack, queen or king inside the rectangle.
void drawCourtPortrait(cairo_t* cr, const FontLibrary& fonts, Suit suit, int rank, double x,
                       double y, double width, double height);

} // namespace Cardora::Tools

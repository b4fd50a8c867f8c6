#pragma once

// Where things lie on the Klondike table, in world units of the 1080 x 1920 portrait canvas
// (origin bottom-left, y up). The top 200 units hold the clock, score and moves bar, the
// bottom 200 the button panel; the table lies between.
//
// A card's position (its pivot) sits near its top edge, in the strip of the card that stays
// visible when the next card of a column covers it. So a pointer pressed at a card's position
// always reaches that card, and two cards at the same position cover each other exactly.

#include "platform/Math.h"

namespace Cardora::App::KlondikeTableLayout {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kTopBarHeight = 200;
inline constexpr float kBottomPanelHeight = 200;

// Card slots are 5:7, seven of them across with even gaps.
inline constexpr float kCardWidth = 144;
inline constexpr float kCardHeight = kCardWidth * 7.0f / 5.0f;
inline constexpr Engine::Vector2 kCardPivot{0.5f, 0.9f};
inline constexpr int kColumns = 7;
inline constexpr float kColumnGap = (kCanvasWidth - kColumns * kCardWidth) / (kColumns + 1);

// The centre x of column slot i (0..6).
constexpr float slotX(int i) {
    return kColumnGap + kCardWidth / 2 + static_cast<float>(i) * (kCardWidth + kColumnGap);
}

inline constexpr float kTableTop = kCanvasHeight - kTopBarHeight - 20;
// Stock, waste and foundations: the row under the top bar.
inline constexpr float kTopRowY = kTableTop - kCardHeight * (1 - kCardPivot.y);
// The columns hang from a second row, one card height and a gap lower.
inline constexpr float kTableauY = kTopRowY - kCardHeight - 28;

// Slot positions of the top row for a right-handed player: stock and waste on the left,
// foundations on the right. A left-handed player gets them mirrored (the waste still fans to
// the right, so it sits two slots from the stock).
inline constexpr int kRightStockSlot = 0;
inline constexpr int kRightWasteSlot = 1;
inline constexpr int kRightFirstFoundationSlot = 3;
inline constexpr int kLeftStockSlot = 6;
inline constexpr int kLeftWasteSlot = 4;
inline constexpr int kLeftFirstFoundationSlot = 0;

// What a landscape table keeps in view: the whole width, and under the two rows the room of a
// column of six face-down cards and twelve face-up ones.
inline constexpr Engine::Rect kLandscapeContent{0, 450, kCanvasWidth, kTableTop + 20 - 450};

} // namespace Cardora::App::KlondikeTableLayout

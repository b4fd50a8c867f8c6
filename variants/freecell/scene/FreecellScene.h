#pragma once

// The Freecell table: 52 card widgets, the piles (foundations 0-3, columns 4-11, the free cells
// in play from 12; the stock, which only holds the cards while they are dealt, is no pile of
// play), the top bar of clock, score and moves, the button bar, the windows of the session (new
// game and first start, both with the free-cell and deal choices, settings with the appearance
// choices, rules, statistics, exit, tutorial, win and the rewarded-video offer), the music, and
// the components that run the game, wired to each other. Every button and option toggle is
// registered in the table's ControlRegistry ("FreecellCardLogic._twoFreecellToggle").
//
// The layout, in world units of the 1080 x 1920 portrait canvas (origin bottom-left, y up):
// the top 200 units hold the bar, the bottom 200 the button panel. Eight columns hang across
// the whole width; above them one row holds the four free-cell slots over the first four
// columns and the four foundations over the last four. A left-handed player gets the row
// mirrored: foundations on the left, free cells on the right. Only the slots of the cells in
// play show.

#include "platform/Math.h"
#include "platform/Scene.h"

namespace Cardora::App {

void buildFreecellScene(Engine::Scene& scene);

namespace FreecellTableLayout {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kTopBarHeight = 200;
inline constexpr float kBottomPanelHeight = 200;

inline constexpr int kColumns = 8;
inline constexpr int kFreeCellSlots = 4;
inline constexpr int kFoundations = 4;

// Card slots are 5:7, eight of them across with even gaps. The longest column there can be
// (six dealt cards under a king and the run from the king down to the ace, 19 cards) still ends
// above the button panel.
inline constexpr float kCardWidth = 124;
inline constexpr float kCardHeight = kCardWidth * 7.0f / 5.0f;
// A card's position sits near its top edge, in the strip of the card that stays visible when
// the next card of a column covers it, so a pointer pressed there always reaches that card.
inline constexpr Engine::Vector2 kCardPivot{0.5f, 0.9f};
inline constexpr float kColumnGap = (kCanvasWidth - kColumns * kCardWidth) / (kColumns + 1);

// The centre x of column slot i (0..7).
constexpr float slotX(int i) {
    return kColumnGap + kCardWidth / 2 + static_cast<float>(i) * (kCardWidth + kColumnGap);
}

inline constexpr float kTableTop = kCanvasHeight - kTopBarHeight - 20;
// Free cells and foundations: the row under the top bar.
inline constexpr float kTopRowY = kTableTop - kCardHeight * (1 - kCardPivot.y);
// The columns hang from a second row, one card height and a gap lower.
inline constexpr float kTableauY = kTopRowY - kCardHeight - 28;

// The first slot of the top row for the cells and for the foundations, per hand.
inline constexpr int kRightFirstCellSlot = 0;
inline constexpr int kRightFirstFoundationSlot = kColumns - kFoundations;
inline constexpr int kLeftFirstCellSlot = kColumns - kFreeCellSlots;
inline constexpr int kLeftFirstFoundationSlot = 0;

// The stock lies out of sight, between the two halves of the top row.
inline constexpr float kStockX = kCanvasWidth / 2;

// What a landscape table keeps in view: the whole width, and under the two rows the room of a
// column of fifteen cards.
inline constexpr Engine::Rect kLandscapeContent{0, 600, kCanvasWidth, kTableTop + 20 - 600};

} // namespace FreecellTableLayout

} // namespace Cardora::App

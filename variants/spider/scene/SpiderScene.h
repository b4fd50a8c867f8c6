#pragma once

// The Spider table: 104 card widgets, the 19 piles (foundation slots 0-7, columns 8-17,
// stock 18), the top bar of clock, score and moves, the button bar, every window of the
// session (new game with the suit choice, settings with the appearance choices, rules,
// statistics, exit, continue, first start, tutorial, win and the rewarded-video offer), the
// music, and the components that run the game, wired to each other. Every button and option
// toggle is registered in the table's ControlRegistry.
//
// The layout, in world units of the 1080 x 1920 portrait canvas (origin bottom-left, y up):
// the top 200 units hold the bar, the bottom 200 the button panel. Ten columns hang across the
// whole width; above them one row holds the eight foundation slots over the first eight
// columns and the stock, whose groups of ten lie side by side leftwards from its slot over the
// last column. A left-handed player gets the row mirrored: the stock's groups start over the
// first column and the foundation slots lie over the last eight.

#include "table/TableSessionConfig.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace Cardora::App {

// The table's own settings; the defaults are the game as it ships.
using SpiderSceneConfig = TableSessionConfig;

void buildSpiderScene(Engine::Scene& scene);
// The builder of a table with other settings, to register under a scene name:
//     scenes.registerScene("spider", makeSpiderSceneBuilder({.countedUndo = true}));
Engine::SceneManager::Builder makeSpiderSceneBuilder(const SpiderSceneConfig& config);

namespace SpiderTableLayout {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kTopBarHeight = 200;
inline constexpr float kBottomPanelHeight = 200;

inline constexpr int kColumns = 10;
inline constexpr int kFoundations = 8;
// The stock holds five groups of ten; each lies a third of a card left of the one dealt after.
inline constexpr int kStockGroups = 5;

// Card slots are 5:7. The gap between columns is at least a sixth of a card, so that the full
// stock (a card and four steps of a third) ends before the foundation slot beside it.
inline constexpr float kCardWidth = 90;
inline constexpr float kCardHeight = kCardWidth * 7.0f / 5.0f;
// A card's position sits near its top edge, in the strip of the card that stays visible when
// the next card of a column covers it, so a pointer pressed there always reaches that card.
inline constexpr Engine::Vector2 kCardPivot{0.5f, 0.9f};
inline constexpr float kColumnGap = (kCanvasWidth - kColumns * kCardWidth) / (kColumns + 1);
inline constexpr float kStockGroupStep = kCardWidth / 3;

// The centre x of column slot i (0..9).
constexpr float slotX(int i) {
    return kColumnGap + kCardWidth / 2 + static_cast<float>(i) * (kCardWidth + kColumnGap);
}

inline constexpr float kTableTop = kCanvasHeight - kTopBarHeight - 20;
// Foundation slots and stock: the row under the top bar.
inline constexpr float kTopRowY = kTableTop - kCardHeight * (1 - kCardPivot.y);
// The columns hang from a second row, one card height and a gap lower.
inline constexpr float kTableauY = kTopRowY - kCardHeight - 28;

// The stock's slot (where its last group lies) and the first foundation slot, per hand.
inline constexpr float kRightStockX = slotX(kColumns - 1);
inline constexpr int kRightFirstFoundationSlot = 0;
inline constexpr float kLeftStockX = slotX(0) + (kStockGroups - 1) * kStockGroupStep;
inline constexpr int kLeftFirstFoundationSlot = kColumns - kFoundations;

// What a landscape table keeps in view: the whole width, and under the two rows the room of a
// column of five face-down cards and fifteen face-up ones.
inline constexpr Engine::Rect kLandscapeContent{0, 800, kCanvasWidth, kTableTop + 20 - 800};

} // namespace SpiderTableLayout

} // namespace Cardora::App

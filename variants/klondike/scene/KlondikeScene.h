#pragma once

// The Klondike table: 52 card widgets, the 13 piles (foundations 0-3, columns 4-10, waste 11,
// stock 12), the top bar of clock, score and moves, the button bar, every window of the
// session (new game, settings with the appearance choices, rules, statistics, exit, continue,
// first start, tutorial, win and the rewarded-video offer), the music, and the components that
// run the game, wired to each other. Every button and option toggle is registered in the
// table's ControlRegistry.

#include "table/TableSessionConfig.h"
#include "platform/Scene.h"

namespace Cardora::App {

// The table's own settings; the defaults are the game as it ships.
using KlondikeSceneConfig = TableSessionConfig;

void buildKlondikeScene(Engine::Scene& scene);
// The builder of a table with other settings, to register under a scene name:
//     scenes.registerScene("klondike", makeKlondikeSceneBuilder({.countedUndo = true}));
Engine::SceneManager::Builder makeKlondikeSceneBuilder(const KlondikeSceneConfig& config);

} // namespace Cardora::App

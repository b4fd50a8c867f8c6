#pragma once

// The Klondike table: 52 card widgets, the 13 piles (foundations 0-3, columns 4-10, waste 11,
// stock 12), the top bar of clock, score and moves, the button panel, the win window, the
// new-game and statistics draw-rule toggles, the appearance choices, and the components that
// run the game, wired to each other.

#include "platform/Scene.h"

namespace Cardora::App {

void buildKlondikeScene(Engine::Scene& scene);

} // namespace Cardora::App

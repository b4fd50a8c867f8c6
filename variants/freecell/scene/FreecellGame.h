#pragma once

// Freecell as the program knows it: its table, its new-game options for the script driver
// (`cells`, `difficulty`), its statistics record, saved game and art.

#include "table/GameRegistry.h"

#include <string>
#include <vector>

namespace Cardora::App {

// One record for every free-cell count and difficulty.
inline const std::vector<std::string> FreecellStatisticsKeys = {"STATISTICS_FREECELL"};

void registerFreecell(GameRegistry& games);

} // namespace Cardora::App

#pragma once

// Klondike as the program knows it: its table, its new-game options for the script driver
// (`rule`, `klondike-difficulty`, `replace`), its statistics records, saved game and art.

#include "table/GameRegistry.h"

#include <string>
#include <vector>

namespace Cardora::App {

// One record per draw rule, in the order of the statistics window's switch.
inline const std::vector<std::string> KlondikeStatisticsKeys = {"STATISTICS_ONE_DECK_RULE",
                                                                "STATISTICS_THREE_DECK_RULE"};

void registerKlondike(GameRegistry& games);

} // namespace Cardora::App

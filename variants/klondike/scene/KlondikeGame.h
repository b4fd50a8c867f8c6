#pragma once

// Klondike as the program knows it: its table, its new-game options for the script driver
// (`rule`, `klondike-difficulty`, `replace`), its statistics records, saved game and art.

#include "core/DeckRule.h"
#include "table/GameRegistry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Cardora::App {

// One record per draw rule, in the order of the statistics window's switch.
inline const std::vector<std::string> KlondikeStatisticsKeys = {"STATISTICS_ONE_DECK_RULE",
                                                                "STATISTICS_THREE_DECK_RULE"};
// The record a game of that draw rule counts in.
inline std::size_t KlondikeStatisticsRecord(Model::Enum::DeckRule rule) {
    return rule == Model::Enum::DeckRule::ONE_RULE ? 0 : 1;
}

void registerKlondike(GameRegistry& games);

} // namespace Cardora::App

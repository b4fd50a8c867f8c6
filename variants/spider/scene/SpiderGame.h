#pragma once

// Spider as the program knows it: its table, its new-game option for the script driver
// (`suits`), its statistics record, saved game and art.

#include "table/GameRegistry.h"

#include <string>
#include <vector>

namespace Cardora::App {

// One record for every suit mode.
inline const std::vector<std::string> SpiderStatisticsKeys = {"STATISTICS_SPIDER"};

void registerSpider(GameRegistry& games);

} // namespace Cardora::App

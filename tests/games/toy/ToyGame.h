#pragma once

// The toy game as a program would know it: its table, built from the table kit like every
// game's, and its description with the one option `mode 0|1`.

#include "table/GameRegistry.h"

#include <string>
#include <vector>

namespace Toy {

inline const std::vector<std::string> kStatisticsKeys = {"STATISTICS_TOY"};

void buildToyScene(Engine::Scene& scene);
void registerToy(Cardora::App::GameRegistry& games);

} // namespace Toy

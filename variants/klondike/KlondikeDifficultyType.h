#pragma once

namespace Cardora::Controller {

// How a Klondike deal is generated: uniformly, or uniformly followed by a pass that moves low
// cards onto the tableau.
enum class KlondikeDifficultyType { Random = 0, Easy = 1 };

} // namespace Cardora::Controller

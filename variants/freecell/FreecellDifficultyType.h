#pragma once

namespace Cardora::Controller {

// How a Freecell deal is generated: uniformly, or uniformly followed by a pass that buries high
// cards and brings low cards up to the top of the columns. An Easy game always has four cells.
enum class FreecellDifficultyType { Random = 0, Easy = 1 };

} // namespace Cardora::Controller

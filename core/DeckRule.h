#pragma once

namespace Cardora::Model::Enum {

// A draw rule: one card per stock click, or up to three. A game that has it keeps a statistics
// record per rule and stores the rule in its saved game.
enum class DeckRule { ONE_RULE = 0, THREE_RULE = 1 };

} // namespace Cardora::Model::Enum

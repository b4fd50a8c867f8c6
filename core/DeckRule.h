#pragma once

namespace Cardora::Model::Enum {

// Klondike's draw rule: one card per stock click, or up to three. Also the key of the
// per-rule statistics and stored in the Klondike saved game.
enum class DeckRule { ONE_RULE = 0, THREE_RULE = 1 };

} // namespace Cardora::Model::Enum

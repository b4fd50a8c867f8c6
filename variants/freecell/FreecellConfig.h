#pragma once

// The constants of the Freecell game.

namespace Cardora::Model::Config {

// The cards of a Freecell deal: one pack.
inline constexpr int FREECELL_CARD_NUMS = 52;

} // namespace Cardora::Model::Config

#pragma once

// The constants of the Klondike game.

namespace Cardora::Model::Config {

// The cards of a Klondike deal: one pack.
inline constexpr int KLONDIKE_CARD_NUMS = 52;

} // namespace Cardora::Model::Config

#pragma once

// The constants of the Spider game.

namespace Cardora::Model::Config {

// The cards of a Spider deal: two packs.
inline constexpr int SPIDER_CARD_NUMS = 104;

} // namespace Cardora::Model::Config

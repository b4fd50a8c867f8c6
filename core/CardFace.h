#pragma once

// Which way up a card lies. The values are the codes that saved games and undo records hold.

namespace Cardora::Controller {

enum class CardFace { Down = 0, Up = 1 };

constexpr int CodeOf(CardFace face) {
    return static_cast<int>(face);
}

} // namespace Cardora::Controller

#pragma once

namespace Cardora::Controller {

// How many free cells a Freecell game has; the value is the number of cells.
enum class FreecellAmountType { OneFreeCell = 1, TwoFreeCell = 2, FourFreeCell = 4 };

} // namespace Cardora::Controller

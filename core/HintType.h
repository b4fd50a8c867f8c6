#pragma once

namespace Cardora::Controller {

// Where a hint request comes from.
enum class HintType { Hint = 0, CardClick = 1, AutoComplete = 2 };

} // namespace Cardora::Controller

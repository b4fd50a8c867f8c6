#pragma once

namespace Cardora::Controller {

// A deal of a fresh permutation, or of the same game again.
enum class Deal { New, Replay };

} // namespace Cardora::Controller

#pragma once

// The `--window WxH` option of the driver and the screenshot mode: the size of the view the
// layout sees, in pixels. Both numbers are whole, from 1 to kLargestWindowSide.

#include "platform/Math.h"

#include <optional>
#include <string_view>

namespace Cardora::App {

inline constexpr int kLargestWindowSide = 16384;

// "1600x900" gives {1600, 900}; anything else (a missing side, a sign, spaces) gives nothing.
std::optional<Engine::Vector2> readWindowSize(std::string_view word);

} // namespace Cardora::App

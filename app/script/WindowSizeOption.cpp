/*
 * Reads a window size by splitting the word at its first x and parsing each half as a bounded
 * whole number.
 */
#include "app/script/WindowSizeOption.h"

#include "app/script/CommandNumbers.h"

namespace Cardora::App {

std::optional<Engine::Vector2> readWindowSize(std::string_view word) {
    const std::size_t by = word.find('x');
    if (by == std::string_view::npos)
        return std::nullopt;
    // For "1600x900", by is 4, so the halves are 1600 and 900.
    std::optional<int> width = readNumber<int>(word.substr(0, by), 1, kLargestWindowSide);
    std::optional<int> height = readNumber<int>(word.substr(by + 1), 1, kLargestWindowSide);
    if (!width || !height)
        return std::nullopt;
    return Engine::Vector2{static_cast<float>(*width), static_cast<float>(*height)};
}

} // namespace Cardora::App

#pragma once

#include <string>

namespace Cardora::Controller {

// The names of the chosen card back and face set, as cards need them to build image paths.
struct CardVisualData {
    CardVisualData(std::string back, std::string front)
        : Back(std::move(back)), Front(std::move(front)) {}

    std::string Back;
    std::string Front;
};

} // namespace Cardora::Controller

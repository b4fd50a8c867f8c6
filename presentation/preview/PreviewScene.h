#pragma once

// One entry of the chooser: the picture and name its button shows, and the game scene the
// button opens.

#include <string>

namespace Cardora::Presentation {

struct PreviewScene {
    std::string Icon;  // sprite path
    std::string Name;  // the button's label
    std::string Scene; // the game scene's registered name
};

} // namespace Cardora::Presentation

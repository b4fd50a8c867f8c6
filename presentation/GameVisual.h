#pragma once

// One group of appearance choices (table background, card back or face set): the preview
// pictures and the buttons that show them, the selected choice, and where it is stored.

#include <string>
#include <vector>

namespace Cardora::Controller {

class VisualiseElement;

struct GameVisual {
    // Resource paths of the preview pictures, in button order. The last part of each path is
    // the name of the choice, which is also the resource name of the real picture.
    std::vector<std::string> Previews;
    std::vector<VisualiseElement*> Elements;
    VisualiseElement* Current = nullptr;
    std::string VisualName;
    std::string DefaultName;
    // The key of the engine's preferences store that remembers the choice.
    std::string SaveName;

    // The choice name a preview path stands for: "Sprites/Previews/Backs/back_red" → "back_red".
    static std::string NameOfPreview(const std::string& previewPath);
};

} // namespace Cardora::Controller

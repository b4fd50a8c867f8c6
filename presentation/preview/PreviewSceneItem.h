#pragma once

// The button made for each chooser entry: the button, whose image shows the entry's icon, and
// the label with its name. The chooser's button template puts one on its object.

#include "platform/Component.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Cardora::Presentation {

class PreviewSceneItem : public Engine::Component {
public:
    Engine::Button* Btn = nullptr;
    Engine::Text* Txt = nullptr;
};

} // namespace Cardora::Presentation

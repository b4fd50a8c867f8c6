#pragma once

// A label whose text code composes as it runs (the offer of the rewarded-video window): the
// composer writes it when the label first shows and again after every change of the player's
// language, so a text written before the change never stays on screen in the old language.

#include "platform/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Text;
}

namespace Cardora::App {

class ComposedText : public Engine::Component {
public:
    std::function<std::string()> compose;

    static ComposedText* Attach(Engine::Text& text, std::function<std::string()> compose);

protected:
    void start() override;
    void update() override;

private:
    void write();

    std::uint64_t writtenFor_ = 0;
};

} // namespace Cardora::App

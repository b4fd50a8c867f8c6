#pragma once

// A ring drawn around a part of the table (the keyboard focus, a card held by the keyboard): a
// tinted 9-slice outline on the card layer, over the cards, that takes no pointer.

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <string>

namespace Cardora::App {

struct FocusTarget;

class FocusFrame {
public:
    // A ring named `name` on `layer`, `outset` units of the layer outside the area it surrounds.
    FocusFrame(Engine::GameObject& layer, const std::string& name, Engine::Color tint,
               float outset);

    // Around the focused card and the cards above it, or the pile (with its top card).
    void surround(const FocusTarget& target);
    void hide();
    bool isShown() const;

private:
    void place(Engine::Rect worldArea, float z);

    Engine::Handle<Engine::GameObject> _ring;
    float _outset;
};

} // namespace Cardora::App

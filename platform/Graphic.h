#pragma once

// The base of every drawn widget: a tint colour and whether it catches the pointer.

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }

    // True when the pointer at this world point hits the widget (active, enabled, a raycast
    // target, not under a group that lets the pointer through, and inside the rectangle).
    bool hitTest(Vector2 world) const;

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
};

} // namespace Engine

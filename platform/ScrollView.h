#pragma once

// A scrolling viewport: dragging moves its content along one axis, within the content's
// extent, with inertia that stopMovement cancels. A mouse wheel over it scrolls it too.

#include "platform/Component.h"
#include "platform/Input.h"

namespace Engine {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class Direction { Horizontal, Vertical };
    // World units one wheel notch moves the content: about three lines of body text.
    static constexpr float kWheelStep = 120;

    GameObject* content() const { return _content; }
    void setContent(GameObject* content) { _content = content; }
    Direction direction() const { return _direction; }
    void setDirection(Direction direction) { _direction = direction; }

    void stopMovement() { _velocity = 0; }
    float velocity() const { return _velocity; }
    // Scrolls by a distance in world units along the direction, clamped to the content.
    void scrollBy(float distance);

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
    void onScroll(PointerEventData& event) override;

protected:
    void update() override;

private:
    void clamp();

    GameObject* _content = nullptr;
    Direction _direction = Direction::Vertical;
    float _velocity = 0;
    bool _dragging = false;
};

} // namespace Engine

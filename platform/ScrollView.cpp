#include "platform/ScrollView.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ScrollView::scrollBy(float distance) {
    if (!_content)
        return;
    Vector2 p = _content->transform().anchoredPosition();
    if (_direction == Direction::Vertical)
        p.y += distance;
    else
        p.x += distance;
    _content->transform().setAnchoredPosition(p);
    clamp();
}

// Keeps the view inside the content, wherever the content is anchored; content shorter than
// the view rests against the view's start (its top, or its left edge).
void ScrollView::clamp() {
    if (!_content)
        return;
    Rect view = transform().rect();
    RectTransform& content = _content->transform();
    Rect extent = content.rect();
    Vector2 at = content.localPosition().xy();
    Vector2 p = content.anchoredPosition();
    if (_direction == Direction::Vertical) {
        // The two ends as anchored positions, so that the content's present place takes no
        // part in the rounding: a content at its start stays exactly there.
        content.setAnchoredPosition({p.x, 0});
        const float reference = content.localPosition().y;
        const float start = view.y + view.height - (reference + (extent.y + extent.height));
        const float end = view.y - (reference + extent.y);
        if (extent.height <= view.height || p.y < start)
            p.y = start;
        else if (p.y > end)
            p.y = end;
    } else {
        float left = at.x + extent.x;
        float right = left + extent.width;
        float viewRight = view.x + view.width;
        if (extent.width <= view.width || left > view.x)
            p.x += view.x - left;
        else if (right < viewRight)
            p.x += viewRight - right;
    }
    content.setAnchoredPosition(p);
}

void ScrollView::onBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = 0;
}

void ScrollView::onDrag(PointerEventData& event) {
    float scale = event.camera ? event.camera->scale : 1.0f;
    float distance = (_direction == Direction::Vertical ? event.delta.y : event.delta.x) / scale;
    scrollBy(distance);
    float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 240.0f);
    _velocity = distance / dt;
}

void ScrollView::onEndDrag(PointerEventData&) {
    _dragging = false;
}

// Turning the wheel away from the player brings the start of the content back into view; a
// wheel turned sideways (or a vertical one over a horizontal view) moves along the row.
void ScrollView::onScroll(PointerEventData& event) {
    _velocity = 0;
    const Vector2 notches = event.scrollDelta;
    float along = notches.y;
    if (_direction == Direction::Horizontal)
        along = notches.x != 0 ? notches.x : -notches.y;
    scrollBy(-along * kWheelStep);
}

void ScrollView::update() {
    if (_dragging || std::fabs(_velocity) < 1)
        return;
    float dt = Time::unscaledDeltaTime();
    scrollBy(_velocity * dt);
    _velocity *= std::pow(0.135f, dt); // decelerates to about a seventh each second
}

} // namespace Engine

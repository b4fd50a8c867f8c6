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

void ScrollView::clamp() {
    if (!_content)
        return;
    Vector2 view = transform().size();
    Vector2 content = _content->transform().size();
    Vector2 p = _content->transform().anchoredPosition();
    if (_direction == Direction::Vertical) {
        float range = std::max(0.0f, content.y - view.y);
        p.y = std::clamp(p.y, 0.0f, range);
    } else {
        float range = std::max(0.0f, content.x - view.x);
        p.x = std::clamp(p.x, -range, 0.0f);
    }
    _content->transform().setAnchoredPosition(p);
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

void ScrollView::update() {
    if (_dragging || std::fabs(_velocity) < 1)
        return;
    float dt = Time::unscaledDeltaTime();
    scrollBy(_velocity * dt);
    _velocity *= std::pow(0.135f, dt); // decelerates to about a seventh each second
}

} // namespace Engine

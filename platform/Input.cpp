#include "platform/Input.h"

#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

// The first object from `from` up to the root with an enabled handler of kind I.
template <class I>
GameObject* handlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled())
                return o;
    return nullptr;
}

// Calls every enabled handler of kind I on the object; false when there was none.
template <class I, class Call>
bool execute(GameObject* object, Call call) {
    if (!object)
        return false;
    std::vector<Component*> targets;
    for (const auto& c : object->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled())
            targets.push_back(c.get());
    for (Component* c : targets)
        call(*dynamic_cast<I*>(c));
    return !targets.empty();
}

struct KeyName {
    KeyCode key;
    std::string_view name;
};
constexpr KeyName kKeyNames[] = {
    {KeyCode::A, "a"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Z, "z"},
    {KeyCode::H, "h"},
    {KeyCode::N, "n"},
    {KeyCode::U, "u"},
    {KeyCode::F1, "f1"},
};

} // namespace

bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                        const Camera* camera, Vector3& worldPoint) {
    Vector2 world = camera ? camera->screenToWorld(screen) : screen;
    worldPoint = {world.x, world.y, rect.position().z};
    return true;
}

KeyCode keyCodeFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "esc")
        return KeyCode::Escape;
    for (const KeyName& k : kKeyNames)
        if (k.name == lower)
            return k.key;
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return k.name;
    return "none";
}

void EventSystem::pointerPress(int pointerId, Vector2 screen) {
    _queue.push_back({RawEvent::Kind::Press, pointerId, screen, KeyCode::None});
}
void EventSystem::pointerMove(int pointerId, Vector2 screen) {
    _queue.push_back({RawEvent::Kind::Move, pointerId, screen, KeyCode::None});
}
void EventSystem::pointerRelease(int pointerId, Vector2 screen) {
    _queue.push_back({RawEvent::Kind::Release, pointerId, screen, KeyCode::None});
}
void EventSystem::keyPress(KeyCode key) {
    _queue.push_back({RawEvent::Kind::Key, 0, {}, key});
}

bool EventSystem::getKeyDown(KeyCode key) const {
    return std::find(_keysThisFrame.begin(), _keysThisFrame.end(), key) != _keysThisFrame.end();
}

void EventSystem::processQueued() {
    _keysThisFrame.clear();
    std::vector<RawEvent> events;
    events.swap(_queue);
    for (const RawEvent& e : events) {
        switch (e.kind) {
        case RawEvent::Kind::Press:
            handlePress(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Move:
            handleMove(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Release:
            handleRelease(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Key:
            _keysThisFrame.push_back(e.key);
            break;
        }
    }
}

GameObject* EventSystem::raycast(Vector2 screen) const {
    Runtime* runtime = Runtime::current();
    if (!runtime)
        return nullptr;
    Vector2 world = _camera.screenToWorld(screen);
    GameObject* hit = nullptr;
    for (Component* c : runtime->liveComponents())
        if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->hitTest(world))
            hit = &graphic->gameObject(); // later in drawing order is on top
    return hit;
}

EventSystem::PointerState& EventSystem::pointer(int pointerId) {
    for (PointerState& p : _pointers)
        if (p.data.pointerId == pointerId) {
            p.data.pointerPress = p.press.get();
            p.data.pointerDrag = p.drag.get();
            return p;
        }
    _pointers.push_back({});
    _pointers.back().data.pointerId = pointerId;
    return _pointers.back();
}

EventSystem::KeepTargets::~KeepTargets() {
    state.press = state.data.pointerPress;
    state.drag = state.data.pointerDrag;
}

void EventSystem::handlePress(int pointerId, Vector2 screen) {
    PointerState& state = pointer(pointerId);
    PointerEventData& e = state.data;
    KeepTargets keep{state};
    e.position = screen;
    e.pressPosition = screen;
    e.delta = {};
    e.camera = &_camera;
    e.dragging = false;
    e.eligibleForClick = true;
    GameObject* hit = raycast(screen);
    e.pointerCurrentRaycast = hit;
    GameObject* pressed = handlerObject<PointerDownHandler>(hit);
    execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.onPointerDown(e); });
    if (!pressed)
        pressed = handlerObject<PointerClickHandler>(hit);
    e.pointerPress = pressed;
    e.pointerDrag = handlerObject<DragHandler>(hit);
}

void EventSystem::handleMove(int pointerId, Vector2 screen) {
    PointerState& state = pointer(pointerId);
    PointerEventData& e = state.data;
    KeepTargets keep{state};
    e.delta = screen - e.position;
    e.position = screen;
    e.camera = &_camera;
    e.pointerCurrentRaycast = raycast(screen);
    if (!e.pointerDrag || !e.pointerDrag->activeInHierarchy())
        return;
    if (!e.dragging) {
        Vector2 moved = screen - e.pressPosition;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < _dragThreshold)
            return;
        execute<BeginDragHandler>(e.pointerDrag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
        e.dragging = true;
    }
    if (e.pointerPress != e.pointerDrag) {
        execute<PointerUpHandler>(e.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
    }
    execute<DragHandler>(e.pointerDrag, [&](DragHandler& h) { h.onDrag(e); });
}

void EventSystem::handleRelease(int pointerId, Vector2 screen) {
    PointerState& state = pointer(pointerId);
    PointerEventData& e = state.data;
    KeepTargets keep{state};
    e.delta = screen - e.position;
    e.position = screen;
    e.camera = &_camera;
    GameObject* hit = raycast(screen);
    e.pointerCurrentRaycast = hit;
    execute<PointerUpHandler>(e.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    GameObject* clickTarget = handlerObject<PointerClickHandler>(hit);
    if (e.pointerPress && e.pointerPress == clickTarget && e.eligibleForClick)
        execute<PointerClickHandler>(clickTarget,
                                     [&](PointerClickHandler& h) { h.onPointerClick(e); });
    if (e.dragging) {
        execute<DropHandler>(handlerObject<DropHandler>(hit), [&](DropHandler& h) { h.onDrop(e); });
        execute<EndDragHandler>(e.pointerDrag, [&](EndDragHandler& h) { h.onEndDrag(e); });
    }
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
}

namespace Input {
bool getKeyDown(KeyCode key) {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->input().getKeyDown(key);
}
int touchCount() {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->input().touchCount() : 0;
}
} // namespace Input

} // namespace Engine

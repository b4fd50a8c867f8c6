/*
 * Turns queued raw input into handler calls on scene objects and into per-frame key state that can
 * be polled. The public pointer, key and scroll calls only append to _queue; processQueued takes
 * the whole batch and plays it in order. Press, move and release with the same pointer id share
 * one PointerState, so what a press picks decides what later moves and the release do. Pointer
 * events follow one path: raycast finds the top graphic, handlerObject climbs to an object that
 * handles the event, and execute calls its handlers.
 */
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
    // The search starts at the object itself. A disabled handler does not stop it, so an enabled
    // one on a parent can still get the event.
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
    // Targets are gathered before the first call because a handler may add or remove components,
    // which would upset a loop over components(). Whether a handler is enabled is therefore
    // decided before any of them runs.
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
// Each key has one row, and its name here is the one keyCodeName gives back. The row order is also
// the order of keyCodeNames. KeyCode::Other has no row, so "other" can be printed but not parsed.
constexpr KeyName kKeyNames[] = {
    {KeyCode::A, "a"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Enter, "enter"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Z, "z"},
    {KeyCode::H, "h"},
    {KeyCode::N, "n"},
    {KeyCode::U, "u"},
    {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},
    {KeyCode::F11, "f11"},
    {KeyCode::Left, "left"},
    {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},
};
// Other names players and scripts use for the same keys.
constexpr KeyName kKeyAliases[] = {
    {KeyCode::Escape, "esc"},
    {KeyCode::Enter, "return"},
};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

// Sets the modifier a part names; false when it names none or one already set.
bool addModifier(std::string_view part, KeyModifiers& modifiers) {
    bool* flag = nullptr;
    if (part == "ctrl" || part == "control")
        flag = &modifiers.ctrl;
    else if (part == "shift")
        flag = &modifiers.shift;
    else if (part == "alt")
        flag = &modifiers.alt;
    // A flag already set is refused, so "ctrl+control+z" fails although the two words differ.
    if (!flag || *flag)
        return false;
    *flag = true;
    return true;
}

} // namespace

bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                        const Camera* camera, Vector3& worldPoint) {
    // Without a camera the screen point is taken as a world point. With scale 2 and offset (10,0),
    // screen (110,40) becomes world (50,20).
    Vector2 world = camera ? camera->screenToWorld(screen) : screen;
    worldPoint = {world.x, world.y, rect.position().z};
    return true;
}

KeyCode keyCodeFromName(std::string_view name) {
    const std::string lower = lowerCase(name);
    for (const KeyName& k : kKeyNames)
        if (k.name == lower)
            return k.key;
    for (const KeyName& k : kKeyAliases)
        if (k.name == lower)
            return k.key;
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return k.name;
    // A key without a row in kKeyNames ends up here, so a new KeyCode reads as "none" until it
    // gets one.
    return key == KeyCode::Other ? "other" : "none";
}

std::vector<std::string_view> keyCodeNames() {
    std::vector<std::string_view> names;
    for (const KeyName& k : kKeyNames)
        names.push_back(k.name);
    return names;
}

std::optional<KeyStroke> keyStrokeFromName(std::string_view name) {
    // This string owns the characters that `rest` and its parts view, so it must outlive the loop.
    const std::string lower = lowerCase(name);
    KeyStroke stroke;
    std::string_view rest = lower;
    // Every part before a "+" must be a modifier and the last part is the key. "Shift+Tab" splits
    // at 5 into "shift" and "tab"; "z+ctrl" fails at once because "z" is no modifier.
    for (std::size_t plus = rest.find('+'); plus != std::string_view::npos; plus = rest.find('+')) {
        if (!addModifier(rest.substr(0, plus), stroke.modifiers))
            return std::nullopt;
        rest.remove_prefix(plus + 1);
    }
    // A trailing plus, as in "ctrl+", leaves an empty key name, which maps to None and is refused
    // below.
    stroke.key = keyCodeFromName(rest);
    if (stroke.key == KeyCode::None)
        return std::nullopt;
    return stroke;
}

std::string keyStrokeName(const KeyStroke& stroke) {
    std::string name;
    if (stroke.modifiers.ctrl)
        name += "ctrl+";
    if (stroke.modifiers.shift)
        name += "shift+";
    if (stroke.modifiers.alt)
        name += "alt+";
    // For a key listed in kKeyNames the result parses back to an equal stroke through
    // keyStrokeFromName.
    return name.append(keyCodeName(stroke.key));
}

void EventSystem::pointerPress(int pointerId, Vector2 screen) {
    // The braces follow the field order of RawEvent: kind, pointer id, screen point, key stroke,
    // scroll delta. Fields a kind does not use are left empty, here and in the calls below.
    _queue.push_back({RawEvent::Kind::Press, pointerId, screen, {}, {}});
}
void EventSystem::pointerMove(int pointerId, Vector2 screen) {
    _queue.push_back({RawEvent::Kind::Move, pointerId, screen, {}, {}});
}
void EventSystem::pointerRelease(int pointerId, Vector2 screen) {
    _queue.push_back({RawEvent::Kind::Release, pointerId, screen, {}, {}});
}
void EventSystem::keyPress(KeyCode key, KeyModifiers modifiers) {
    _queue.push_back({RawEvent::Kind::Key, 0, {}, {key, modifiers}, {}});
}
void EventSystem::scroll(Vector2 screen, Vector2 delta) {
    _queue.push_back({RawEvent::Kind::Scroll, 0, screen, {}, delta});
}

bool EventSystem::getKeyDown(KeyCode key, KeyModifiers modifiers) const {
    const KeyStroke wanted{key, modifiers};
    return std::find(_keysThisFrame.begin(), _keysThisFrame.end(), wanted) != _keysThisFrame.end();
}

bool EventSystem::isDragging() const {
    // The dragging flag alone is not enough: it stays set until the release, even if the dragged
    // object is destroyed before then, so the handle is checked too.
    return std::any_of(_pointers.begin(), _pointers.end(),
                       [](const PointerState& p) { return p.data.dragging && p.drag.get(); });
}

void EventSystem::processQueued() {
    _keysThisFrame.clear();
    _pressedThisFrame = false;
    std::vector<RawEvent> events;
    // Swapping empties the queue before any handler runs. Input queued by a handler thus waits for
    // the next frame and cannot disturb the loop over `events`.
    events.swap(_queue);
    for (const RawEvent& e : events) {
        switch (e.kind) {
        case RawEvent::Kind::Press:
            // Set before the handlers run, so an onPointerDown that asks already sees the press.
            _pressedThisFrame = true;
            handlePress(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Move:
            handleMove(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Release:
            handleRelease(e.pointerId, e.screen);
            break;
        case RawEvent::Kind::Key:
            // Keys are added in queue order, so a pointer handler sees only the keys queued before
            // its own event.
            _keysThisFrame.push_back(e.key);
            break;
        case RawEvent::Kind::Scroll:
            handleScroll(e.screen, e.scrollDelta);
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
    // The loop never stops at the first hit, since a later graphic replaces an earlier one. It
    // relies on liveComponents() being in drawing order.
    for (Component* c : runtime->liveComponents())
        if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->hitTest(world))
            hit = &graphic->gameObject(); // later in drawing order is on top
    return hit;
}

EventSystem::PointerState& EventSystem::pointer(int pointerId) {
    for (PointerState& p : _pointers)
        if (p.data.pointerId == pointerId) {
            // The raw targets are refreshed from the handles on each lookup, so an object
            // destroyed between events shows up as null instead of a stale pointer.
            p.data.pointerPress = p.press.get();
            p.data.pointerDrag = p.drag.get();
            return p;
        }
    // Adding an entry can move the others, so a reference returned here must not be kept while a
    // new pointer id is looked up. Entries stay after a release and are reused by the next press
    // with that id.
    _pointers.push_back({});
    _pointers.back().data.pointerId = pointerId;
    return _pointers.back();
}

EventSystem::KeepTargets::~KeepTargets() {
    // Running as a destructor, this also covers the early returns in handleMove. A handler that
    // changes pointerPress or pointerDrag in the event has its change carried to the next one.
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
    // Without a press handler the click handler's object is remembered, so a release can still
    // match it. If a child handles the press and only its parent handles clicks, the child is kept
    // and the parent gets no click.
    if (!pressed)
        pressed = handlerObject<PointerClickHandler>(hit);
    e.pointerPress = pressed;
    // The drag target is fixed at the press, but it hears nothing until a move passes the
    // threshold.
    e.pointerDrag = handlerObject<DragHandler>(hit);
}

void EventSystem::handleMove(int pointerId, Vector2 screen) {
    PointerState& state = pointer(pointerId);
    PointerEventData& e = state.data;
    KeepTargets keep{state};
    // The delta must be taken before position is overwritten.
    e.delta = screen - e.position;
    e.position = screen;
    e.camera = &_camera;
    e.pointerCurrentRaycast = raycast(screen);
    if (!e.pointerDrag || !e.pointerDrag->activeInHierarchy())
        return;
    if (!e.dragging) {
        Vector2 moved = screen - e.pressPosition;
        // Distance is measured from the press point, not from the last sample. With a threshold of
        // 10, an offset of (6,8) is exactly 10 and starts the drag; (6,7) is about 9.2 and does
        // not.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < _dragThreshold)
            return;
        execute<BeginDragHandler>(e.pointerDrag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
        // Set after the call, so onBeginDrag still sees dragging as false. The same move then goes
        // on to onDrag.
        e.dragging = true;
    }
    // When another object takes the drag, the pressed one gets its pointer up now and is
    // forgotten, so the release sends it neither a second one nor a click. An object that owns
    // both press and drag stays pressed and can still be clicked on release.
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
    // The click handler is looked up again under the release point, so letting go over a different
    // object gives no click.
    if (e.pointerPress && e.pointerPress == clickTarget && e.eligibleForClick)
        execute<PointerClickHandler>(clickTarget,
                                     [&](PointerClickHandler& h) { h.onPointerClick(e); });
    if (e.dragging) {
        // The drop comes before the drag end, and the targets are cleared only afterwards, so
        // onDrop can still read pointerDrag. That is null if the dragged object was destroyed on
        // the way.
        execute<DropHandler>(handlerObject<DropHandler>(hit), [&](DropHandler& h) { h.onDrop(e); });
        execute<EndDragHandler>(e.pointerDrag, [&](EndDragHandler& h) { h.onEndDrag(e); });
    }
    // The state outlives the release, so it is reset here; later moves without a press then find
    // no drag target and stop early.
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
}

// The wheel needs no press: it reaches whatever lies under the point now. A pointer the
// wheel does not own carries the event, so a drag under way is left as it is.
void EventSystem::handleScroll(Vector2 screen, Vector2 delta) {
    // This event is local and no KeepTargets is needed. Its press and drag targets are null even
    // while another pointer is dragging.
    PointerEventData e;
    e.pointerId = -1;
    e.position = screen;
    e.pressPosition = screen;
    e.camera = &_camera;
    e.scrollDelta = delta;
    GameObject* hit = raycast(screen);
    e.pointerCurrentRaycast = hit;
    execute<ScrollHandler>(handlerObject<ScrollHandler>(hit),
                           [&](ScrollHandler& h) { h.onScroll(e); });
}

namespace Input {
bool getKeyDown(KeyCode key, KeyModifiers modifiers) {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->input().getKeyDown(key, modifiers);
}
const std::vector<KeyStroke>& keysDown() {
    // The function returns a reference, so the empty list for the case without a runtime has to be
    // static.
    static const std::vector<KeyStroke> kNone;
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->input().keysDown() : kNone;
}
bool pointerPressedThisFrame() {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->input().pointerPressedThisFrame();
}
bool isDragging() {
    Runtime* runtime = Runtime::current();
    return runtime && runtime->input().isDragging();
}
int touchCount() {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->input().touchCount() : 0;
}
} // namespace Input

} // namespace Engine

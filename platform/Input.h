#pragma once

// Pointer, touch and key input. The window (or the script driver) feeds raw pointer presses,
// moves and releases and key presses; at the start of the next frame the event system turns
// them into the events widgets handle, delivered to the topmost raycast target under the
// pointer (the last one in drawing order) and from there up the tree to the first object with
// a handler for that event:
//   press   → pointer down
//   move    → drag begin (once the pointer has moved past the drag threshold), then drag
//   release → pointer up, click (when released over the pressed object's click handler and no
//             other object took the drag), drop, drag end
//   scroll  → scroll (a mouse wheel), to the first scroll handler from the target under the point
// Key presses are not sent to objects: components ask whether a key went down this frame.

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Graphic;
class RectTransform;

// Maps screen pixels (origin bottom-left, y up) to world units. The window letterboxes the
// reference canvas into its client area; headless runs use screen = world.
struct Camera {
    float scale = 1;
    Vector2 offset{0, 0};

    Vector2 screenToWorld(Vector2 screen) const { return (screen - offset) * (1.0f / scale); }
    Vector2 worldToScreen(Vector2 world) const { return world * scale + offset; }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen
    Vector2 delta;         // screen, since the previous sample
    Vector2 pressPosition; // screen
    const Camera* camera = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    // Wheel notches of a scroll event: y positive away from the player, x positive to the right.
    Vector2 scrollDelta;
};

// Projects a screen point onto the plane of a rectangle, giving a world position whose z is
// the rectangle's. False when no camera maps the point.
bool screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                        const Camera* camera, Vector3& worldPoint);

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEventData& event) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& event) = 0;
};

// The keys the game names; the rest arrive as Other. Return and keypad Enter are both Enter.
enum class KeyCode {
    None,
    A,
    Escape,
    Space,
    Enter,
    Return = Enter,
    Backspace,
    Tab,
    Z,
    H,
    N,
    U,
    F1,
    F2,
    F11,
    Left,
    Right,
    Up,
    Down,
    Other
};

// Held with a key when it went down. Cmd on a Mac keyboard arrives as Ctrl.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool operator==(const KeyModifiers&) const = default;
};

struct KeyStroke {
    KeyCode key = KeyCode::None;
    KeyModifiers modifiers;
    bool operator==(const KeyStroke&) const = default;
};

KeyCode keyCodeFromName(std::string_view name); // "a", "escape", "space", ... ; None if unknown
std::string_view keyCodeName(KeyCode key);
// Every key's name, in a fixed order (for messages that list them).
std::vector<std::string_view> keyCodeNames();
// A key with modifiers joined by "+", any case: "ctrl+z", "Shift+Tab", "left". None when a
// part is not a known key or modifier, the key is missing, or a modifier comes twice.
std::optional<KeyStroke> keyStrokeFromName(std::string_view name);
// The modifiers first, in the order ctrl, shift, alt: "ctrl+shift+z".
std::string keyStrokeName(const KeyStroke& stroke);

class EventSystem {
public:
    EventSystem() = default;

    // Raw input, queued and delivered at the start of the next frame in this order.
    void pointerPress(int pointerId, Vector2 screen);
    void pointerMove(int pointerId, Vector2 screen);
    void pointerRelease(int pointerId, Vector2 screen);
    void keyPress(KeyCode key, KeyModifiers modifiers = {});
    // A wheel turned over a screen point, in notches (see PointerEventData::scrollDelta).
    void scroll(Vector2 screen, Vector2 delta);

    // Delivers the queued input. Called by the frame loop.
    void processQueued();

    void setCamera(Camera camera) { _camera = camera; }
    const Camera& camera() const { return _camera; }
    // Distance in screen pixels a press must move before it becomes a drag.
    void setDragThreshold(float pixels) { _dragThreshold = pixels; }
    float dragThreshold() const { return _dragThreshold; }

    // Fingers currently on the screen (a mouse counts as none).
    int touchCount() const { return _touchCount; }
    void setTouchCount(int count) { _touchCount = count; }

    // True during the frame in which the key was pressed with exactly these modifiers (none
    // by default, so Ctrl+A is not A).
    bool getKeyDown(KeyCode key, KeyModifiers modifiers = {}) const;
    // Every key pressed this frame, in order, with its modifiers.
    const std::vector<KeyStroke>& keysDown() const { return _keysThisFrame; }
    // True during the frame in which some pointer was pressed (a mouse button or a finger).
    bool pointerPressedThisFrame() const { return _pressedThisFrame; }

    // True while some pointer drags an object.
    bool isDragging() const;

    // The topmost raycast target under a screen point, or none.
    GameObject* raycast(Vector2 screen) const;

private:
    struct RawEvent {
        enum class Kind { Press, Move, Release, Key, Scroll } kind;
        int pointerId;
        Vector2 screen;
        KeyStroke key;
        Vector2 scrollDelta;
    };
    void handlePress(int pointerId, Vector2 screen);
    void handleScroll(Vector2 screen, Vector2 delta);
    void handleMove(int pointerId, Vector2 screen);
    void handleRelease(int pointerId, Vector2 screen);
    struct PointerState;
    PointerState& pointer(int pointerId);

    std::vector<RawEvent> _queue;
    // Targets are kept as handles between frames: an object may be destroyed while pressed.
    struct PointerState {
        PointerEventData data;
        Handle<GameObject> press;
        Handle<GameObject> drag;
    };
    // Writes the event's targets back into the handles when a handler returns.
    struct KeepTargets {
        PointerState& state;
        ~KeepTargets();
    };
    std::vector<PointerState> _pointers;
    std::vector<KeyStroke> _keysThisFrame;
    bool _pressedThisFrame = false;
    Camera _camera;
    float _dragThreshold = 10;
    int _touchCount = 0;
};

namespace Input {
// Shortcuts for game code, acting on the current runtime's event system.
bool getKeyDown(KeyCode key, KeyModifiers modifiers = {});
const std::vector<KeyStroke>& keysDown();
bool pointerPressedThisFrame();
bool isDragging();
int touchCount();
} // namespace Input

} // namespace Engine

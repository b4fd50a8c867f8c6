/*
 * Feeds SDL's mouse, touch, key and wheel events to the engine and remembers which pointers are
 * held, so presses and releases stay paired. setGeometry has to come first, since both position
 * conversions use the sizes it stores. translate records a press in _mouseDown or _fingers, and
 * later moves and releases are passed on only while that record exists. releaseAll ends every held
 * pointer and clears both records, so what is left of an old drag is then ignored.
 */
#include "app/window/EventTranslator.h"

#include <algorithm>

namespace Cardora::App {

// Sizes below 1 count as 1, so the divisions stay defined and no scale is zero. A window 800 wide
// with 1600 pixels of output gives _scaleX 2.
void EventTranslator::setGeometry(int windowWidth, int windowHeight, int outputWidth,
                                  int outputHeight) {
    _outputWidth = static_cast<float>(std::max(1, outputWidth));
    _outputHeight = static_cast<float>(std::max(1, outputHeight));
    _scaleX = _outputWidth / static_cast<float>(std::max(1, windowWidth));
    _scaleY = _outputHeight / static_cast<float>(std::max(1, windowHeight));
}

Engine::Vector2 EventTranslator::fromWindow(int x, int y) const {
    // SDL counts y down from the top, the engine up from the bottom: with both scales 2 and an
    // output height of 1200, the window point (100, 50) becomes (200, 1100).
    return {static_cast<float>(x) * _scaleX, _outputHeight - static_cast<float>(y) * _scaleY};
}

Engine::Vector2 EventTranslator::fromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window, so they need no window scale: y 0.25 on a
    // height of 1200 becomes 900.
    return {x * _outputWidth, _outputHeight - y * _outputHeight};
}

// Finds the pointer number of a finger, or -1 when it is unknown and create is false. A new finger
// takes the lowest number not in use: with 1 and 3 held it gets 2. Numbers start at 1 because 0 is
// the mouse.
int EventTranslator::fingerPointer(SDL_FingerID finger, bool create) {
    for (const Finger& f : _fingers)
        if (f.id == finger)
            return f.pointer;
    if (!create)
        return -1;
    int pointer = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [&](const Finger& f) { return f.pointer == pointer; }))
        ++pointer;
    _fingers.push_back({finger, pointer, {}});
    return pointer;
}

bool EventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        _mousePosition = fromWindow(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            _mouseDown = true;
            _input->pointerPress(0, _mousePosition);
        } else if (_mouseDown) {
            // Only a release that follows a recorded press is passed on; after releaseAll the
            // button's real release sends nothing.
            _mouseDown = false;
            _input->pointerRelease(0, _mousePosition);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        // Only drags matter to the game; hovering is not fed in.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
            return false;
        _mousePosition = fromWindow(event.motion.x, event.motion.y);
        _input->pointerMove(0, _mousePosition);
        return true;
    case SDL_FINGERDOWN: {
        const int pointer = fingerPointer(event.tfinger.fingerId, true);
        const Engine::Vector2 position = fromTouch(event.tfinger.x, event.tfinger.y);
        for (Finger& f : _fingers)
            if (f.pointer == pointer)
                f.position = position;
        // The new finger is already in _fingers, so the count includes it before the press is
        // handled.
        _input->setTouchCount(static_cast<int>(_fingers.size()));
        _input->pointerPress(pointer, position);
        return true;
    }
    case SDL_FINGERMOTION: {
        const int pointer = fingerPointer(event.tfinger.fingerId, false);
        if (pointer < 0)
            return false;
        const Engine::Vector2 position = fromTouch(event.tfinger.x, event.tfinger.y);
        for (Finger& f : _fingers)
            if (f.pointer == pointer)
                f.position = position;
        _input->pointerMove(pointer, position);
        return true;
    }
    case SDL_FINGERUP: {
        const int pointer = fingerPointer(event.tfinger.fingerId, false);
        if (pointer < 0)
            return false;
        // Removed before counting, so the count covers only fingers still down. The release
        // position comes from the event, not from the stored entry.
        std::erase_if(_fingers, [&](const Finger& f) { return f.pointer == pointer; });
        _input->setTouchCount(static_cast<int>(_fingers.size()));
        _input->pointerRelease(pointer, fromTouch(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat)
            return false;
        _input->keyPress(keyCodeOf(event.key.keysym.sym), modifiersOf(event.key.keysym.mod));
        return true;
    case SDL_MOUSEWHEEL:
        return translateWheel(event.wheel);
    default:
        return false;
    }
}

// The precise amounts carry the fractions of a notch that touchpads send; a wheel that the
// system flips ("natural" scrolling) is turned back, so away from the player is always up.
bool EventTranslator::translateWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID)
        return false;
    Engine::Vector2 delta{wheel.preciseX, wheel.preciseY};
    if (delta.x == 0 && delta.y == 0)
        delta = {static_cast<float>(wheel.x), static_cast<float>(wheel.y)};
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        delta = delta * -1.0f;
    if (delta.x == 0 && delta.y == 0)
        return false;
    _input->scroll(fromWindow(wheel.mouseX, wheel.mouseY), delta);
    return true;
}

// No event supplies a position here, which is why translate stores one for the mouse and each
// finger as they press and move.
void EventTranslator::releaseAll() {
    if (_mouseDown) {
        _mouseDown = false;
        _input->pointerRelease(0, _mousePosition);
    }
    for (const Finger& f : _fingers)
        _input->pointerRelease(f.pointer, f.position);
    if (!_fingers.empty()) {
        _fingers.clear();
        _input->setTouchCount(0);
    }
}

// F11 counts with or without modifiers, Enter only while Alt is held. Repeats are refused, or a
// held key would keep switching the window.
bool EventTranslator::isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT) != 0);
}

Engine::KeyCode EventTranslator::keyCodeOf(SDL_Keycode key) {
    using Engine::KeyCode;
    switch (key) {
    case SDLK_a:
        return KeyCode::A;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button asks what Escape asks
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_F2:
        return KeyCode::F2;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_z:
        return KeyCode::Z;
    case SDLK_h:
        return KeyCode::H;
    case SDLK_n:
        return KeyCode::N;
    case SDLK_u:
        return KeyCode::U;
    case SDLK_F1:
        return KeyCode::F1;
    default:
        // An unlisted key is still reported as a press, though not which key it was.
        return KeyCode::Other;
    }
}

Engine::KeyModifiers EventTranslator::modifiersOf(Uint16 mod) {
    return {.ctrl = (mod & (KMOD_CTRL | KMOD_GUI)) != 0,
            .shift = (mod & KMOD_SHIFT) != 0,
            .alt = (mod & KMOD_ALT) != 0};
}

} // namespace Cardora::App

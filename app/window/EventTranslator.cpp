#include "app/window/EventTranslator.h"

#include <algorithm>

namespace Cardora::App {

void EventTranslator::setGeometry(int windowWidth, int windowHeight, int outputWidth,
                                  int outputHeight) {
    _outputWidth = static_cast<float>(std::max(1, outputWidth));
    _outputHeight = static_cast<float>(std::max(1, outputHeight));
    _scaleX = _outputWidth / static_cast<float>(std::max(1, windowWidth));
    _scaleY = _outputHeight / static_cast<float>(std::max(1, windowHeight));
}

Engine::Vector2 EventTranslator::fromWindow(int x, int y) const {
    return {static_cast<float>(x) * _scaleX, _outputHeight - static_cast<float>(y) * _scaleY};
}

Engine::Vector2 EventTranslator::fromTouch(float x, float y) const {
    return {x * _outputWidth, _outputHeight - y * _outputHeight};
}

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
        std::erase_if(_fingers, [&](const Finger& f) { return f.pointer == pointer; });
        _input->setTouchCount(static_cast<int>(_fingers.size()));
        _input->pointerRelease(pointer, fromTouch(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat)
            return false;
        _input->keyPress(keyCodeOf(event.key.keysym.sym));
        return true;
    default:
        return false;
    }
}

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
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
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
        return KeyCode::Other;
    }
}

} // namespace Cardora::App

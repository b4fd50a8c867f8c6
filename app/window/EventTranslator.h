#pragma once

// Turns SDL input events into the engine's raw input. The left mouse button is pointer 0;
// fingers are pointers 1, 2, ... (the lowest free number, kept while the finger is down) and
// set the touch count. Screen positions are in the drawable area's pixels with the origin at
// the bottom-left, so the camera of the letterboxed canvas maps them to world units. Mouse
// events that SDL synthesises from touches are ignored, so a finger is never counted twice.
// Keys carry the modifiers held with them; the wheel scrolls whatever lies under the mouse.

#include "platform/Input.h"

#include <SDL.h>
#include <vector>

namespace Cardora::App {

class EventTranslator {
public:
    explicit EventTranslator(Engine::EventSystem& input) : _input(&input) {}

    // Sizes of the window in its own coordinates (mouse events) and of its drawable area in
    // pixels (they differ on high-density displays).
    void setGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight);

    // Feeds one event to the engine; true when it was input that the engine took.
    bool translate(const SDL_Event& event);

    // Lets go of everything held (the window lost focus mid-drag): releases at the last
    // positions, so no drag stays stuck.
    void releaseAll();

    static Engine::KeyCode keyCodeOf(SDL_Keycode key);
    // Either Ctrl, or the Cmd (GUI) key as Ctrl; either Shift; either Alt.
    static Engine::KeyModifiers modifiersOf(Uint16 mod);

    // F11 or Alt+Enter pressed: the window's own shortcut for full screen, never the game's.
    static bool isFullscreenToggle(const SDL_Event& event);

private:
    Engine::Vector2 fromWindow(int x, int y) const;
    Engine::Vector2 fromTouch(float x, float y) const;
    bool translateWheel(const SDL_MouseWheelEvent& wheel);
    int fingerPointer(SDL_FingerID finger, bool create);

    Engine::EventSystem* _input;
    float _scaleX = 1, _scaleY = 1;
    float _outputWidth = 1, _outputHeight = 1;
    bool _mouseDown = false;
    Engine::Vector2 _mousePosition;
    struct Finger {
        SDL_FingerID id;
        int pointer;
        Engine::Vector2 position;
    };
    std::vector<Finger> _fingers;
};

} // namespace Cardora::App

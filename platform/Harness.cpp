/*
 * Drives one Runtime by hand: each gesture queues pointer or key input on the runtime's event
 * system and then steps a frame, so handlers have run by the time the call returns.
 */
#include "platform/Harness.h"

#include "platform/Application.h"

namespace Engine {

Harness::Harness() {
    // The quit request is not held by _runtime, so one left by an earlier run is cleared here.
    Application::clearQuitRequest();
}
Harness::~Harness() = default;

Scene& Harness::loadScene(const std::string& name, SceneManager::Builder builder) {
    _runtime.scenes().registerScene(name, std::move(builder));
    _runtime.scenes().loadScene(name);
    return *_runtime.scenes().findScene(name);
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i)
        _runtime.runFrame(kStep);
}

void Harness::seconds(double s) {
    _runtime.runFor(s, kStep);
}

void Harness::press(Vector2 world, int pointerId) {
    _runtime.input().pointerPress(pointerId, world);
    frames(1);
}

void Harness::release(Vector2 world, int pointerId) {
    _runtime.input().pointerRelease(pointerId, world);
    frames(1);
}

void Harness::click(Vector2 world) {
    _runtime.input().pointerPress(0, world);
    _runtime.input().pointerRelease(0, world);
    frames(1);
}

void Harness::drag(Vector2 from, Vector2 to) {
    EventSystem& input = _runtime.input();
    // With a threshold of 10 the nudge is 11: dragging (100,100) to (300,100) moves through
    // (100,111) and releases at (300,111), so a drop target must reach that high.
    float nudge = input.dragThreshold() + 1;
    input.pointerPress(0, from);
    input.pointerMove(0, from + Vector2{0, nudge});
    input.pointerMove(0, to + Vector2{0, nudge});
    input.pointerRelease(0, to + Vector2{0, nudge});
    frames(1);
}

void Harness::key(KeyCode keyCode) {
    _runtime.input().keyPress(keyCode);
    frames(1);
}

} // namespace Engine

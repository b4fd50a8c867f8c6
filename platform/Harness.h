#pragma once

// Runs the engine headless the way tests (and bug reproductions) need it: build a scene from
// a builder, step frames with a fixed step, send pointer gestures in world coordinates
// (headless screens map 1:1 to the world) and read back the log.
//
//     Engine::Harness h;
//     h.loadScene("table", [](Engine::Scene& s) { ... });
//     h.click({540, 960});
//     EXPECT_TRUE(h.log().contains(Engine::LogLevel::Info, "clicked"));

#include "platform/Log.h"
#include "platform/Runtime.h"

#include <functional>
#include <string>

namespace Engine {

class Harness {
public:
    static constexpr double kStep = 1.0 / 60.0;

    Harness();
    ~Harness();

    Runtime& runtime() { return _runtime; }
    ScopedLogCapture& log() { return _log; }

    // Registers and loads a scene (single load, carried out at once).
    Scene& loadScene(const std::string& name, SceneManager::Builder builder);

    void frames(int count);
    void seconds(double seconds);

    // Gestures, delivered in the next frame, which these run.
    void press(Vector2 world, int pointerId = 0);
    void release(Vector2 world, int pointerId = 0);
    void click(Vector2 world);
    // Press at `from`, pass the drag threshold, move to `to`, release: one frame.
    void drag(Vector2 from, Vector2 to);
    void key(KeyCode key);

private:
    Runtime _runtime;
    ScopedLogCapture _log;
};

} // namespace Engine

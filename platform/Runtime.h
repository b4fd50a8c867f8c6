#pragma once

// The running engine: it owns the scenes, the timed-sequence scheduler, the input system,
// sound and resources, and runs one frame at a time. The window app runs frames from its
// event loop with the wall clock; the script driver and tests run them with a fixed step.
//
// One frame:
//   1. the clocks advance;
//   2. queued pointer and key input is delivered (EventSystem);
//   3. start() runs for components that have not started;
//   4. fixedUpdate() runs once per fixed step that fits into the elapsed game time;
//   5. update(), then the timed sequences resume, then lateUpdate();
//   6. end of frame: end-of-frame waits resume, deferred destroys are carried out, pending
//      scene loads happen.

#include "platform/CoroutineScheduler.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Runtime {
public:
    struct Clock {
        double time = 0;
        float deltaTime = 0;
        double unscaledTime = 0;
        float unscaledDeltaTime = 0;
        double realtime = 0;
        double fixedTime = 0;
        float fixedDeltaTime = 1.0f / 50.0f;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
    };

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that engine objects of this thread belong to (the most recently created).
    static Runtime* current();
    // The portrait design size in world units: what the tables are drawn for, and the canvas
    // of every run that has no window.
    static Vector2 referenceCanvasSize() { return {1080, 1920}; }
    // The canvas a view of this shape shows: the design's height and as wide as the view's
    // shape asks; a view narrower than the design keeps the design's width and grows taller.
    // Never smaller than the design; an empty view shows the design itself.
    static Vector2 canvasSizeFor(Vector2 viewPixels);

    // The size of the view (the window's drawable area, or the shape the driver was given) in
    // pixels; the canvas follows its shape. Listeners of canvasChanged() run at once when the
    // canvas changes, so layouts re-arrange before the next frame is drawn.
    void setViewSize(Vector2 pixels);
    Vector2 viewSize() const { return _viewSize; }
    // The canvas in world units: root objects fill it, its bottom-left corner is the origin.
    Vector2 canvasSize() const { return _canvasSize; }
    Event<Vector2>& canvasChanged() { return _canvasChanged; }
    // The canvas of the current runtime, or the design size when there is none.
    static Vector2 currentCanvasSize();

    SceneManager& scenes() { return _scenes; }
    CoroutineScheduler& coroutines() { return _coroutines; }
    EventSystem& input() { return _input; }
    SoundSystem& sound() { return _sound; }
    Resources& resources() { return _resources; }
    Clock& clock() { return _clock; }

    // Runs one frame in which `realSeconds` of real time passed; game time advances by that
    // times the time scale.
    void runFrame(double realSeconds);
    // Runs frames of `step` seconds until `seconds` of game time have passed.
    void runFor(double seconds, double step = 1.0 / 60.0);
    bool isInFrame() const { return _inFrame; }

    // Application notifications, delivered to every component of every active object.
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    void notifyQuit();

    // Every component of active objects in drawing order, over all loaded scenes.
    std::vector<Component*> liveComponents() const;
    // The first active object with this name, over all loaded scenes.
    GameObject* findObject(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    // Creates an object from a template (a function that fills the new object) under a
    // parent, or as a root of the active scene when the parent is null.
    GameObject* instantiate(const std::function<void(GameObject&)>& fill, std::string name,
                            GameObject* parent = nullptr);

    // While the engine walks objects (waking a scene, delivering a notification) destroys are
    // deferred even outside a frame, and carried out when the outermost walk ends.
    class WalkScope {
    public:
        WalkScope();
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Runtime* _runtime;
    };

    void scheduleDestroy(GameObject& object);
    void scheduleDestroy(Component& component);
    void flushDestroys();

private:
    void forEachLive(const std::function<void(Component&)>& call);
    void runStarts();

    Clock _clock;
    Vector2 _viewSize = referenceCanvasSize();
    Vector2 _canvasSize = referenceCanvasSize();
    Event<Vector2> _canvasChanged;
    SceneManager _scenes;
    CoroutineScheduler _coroutines;
    EventSystem _input;
    SoundSystem _sound;
    Resources _resources;
    std::vector<Handle<GameObject>> _pendingObjects;
    std::vector<Handle<Component>> _pendingComponents;
    bool _inFrame = false;
    int _walkDepth = 0;
    Runtime* _previous = nullptr;
};

template <class T>
T* Runtime::findObjectOfType() const {
    for (Component* c : liveComponents())
        if (auto* typed = dynamic_cast<T*>(c))
            return typed;
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType() const {
    std::vector<T*> result;
    for (Component* c : liveComponents())
        if (auto* typed = dynamic_cast<T*>(c))
            result.push_back(typed);
    return result;
}

} // namespace Engine

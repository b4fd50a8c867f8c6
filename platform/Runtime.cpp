/*
 * Drives the engine frame by frame and decides when objects may be destroyed. runFrame() advances
 * the clocks, then walks snapshots of raw component pointers, so destroys asked for meanwhile are
 * queued and flushed at the end of the frame. Outside a frame, WalkScope gives other walks the
 * same protection through a depth count. Scene changes queued during the frame follow last, once
 * no walk is under way.
 */
#include "platform/Runtime.h"

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"

#include <cmath>

namespace Engine {
namespace {
// The newest runtime; older ones are linked behind it through _previous, so runtimes must be
// destroyed in the reverse order of their creation.
Runtime* g_current = nullptr;
}

Runtime::Runtime() : _previous(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    // Scenes go first: their destroy handlers may still use the scheduler and sound.
    _scenes.unloadAll();
    // Restored only after the unload, so destroy handlers still find this runtime through
    // current().
    g_current = _previous;
}

Runtime* Runtime::current() {
    return g_current;
}

Vector2 Runtime::canvasSizeFor(Vector2 view) {
    const Vector2 design = referenceCanvasSize();
    // Written as "not greater than zero" so that a NaN is caught as well.
    if (!(view.x > 0) || !(view.y > 0) || !std::isfinite(view.x) || !std::isfinite(view.y))
        return design;
    const float aspect = view.x / view.y;
    // The design's shape is 0.5625. A 1000 by 1000 view is wider and gets 1920 by 1920; a 500 by
    // 1000 view is narrower and gets 1080 by 2160.
    if (aspect >= design.x / design.y)
        return {design.y * aspect, design.y};
    return {design.x, design.x / aspect};
}

void Runtime::setViewSize(Vector2 pixels) {
    _viewSize = pixels;
    const Vector2 canvas = canvasSizeFor(pixels);
    // A resize that keeps the shape stops here: going from 1080 by 1920 to 540 by 960 changes the
    // view size but calls no listener.
    if (canvas.x == _canvasSize.x && canvas.y == _canvasSize.y)
        return;
    _canvasSize = canvas;
    WalkScope walk; // listeners may destroy objects; that waits until they are all done
    _canvasChanged.invoke(canvas);
}

Vector2 Runtime::currentCanvasSize() {
    return g_current ? g_current->_canvasSize : referenceCanvasSize();
}

void Runtime::runFrame(double realSeconds) {
    if (realSeconds < 0)
        realSeconds = 0;
    // From here on, destroys and scene changes are queued instead of carried out, which keeps the
    // pointers in the component snapshots valid.
    _inFrame = true;
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = static_cast<float>(realSeconds);
    _clock.unscaledTime += realSeconds;
    _clock.realtime += realSeconds;
    _clock.deltaTime = static_cast<float>(realSeconds * _clock.timeScale);
    _clock.time += realSeconds * _clock.timeScale;

    _input.processQueued();
    runStarts();

    // Fixed steps in game time; the small epsilon keeps 1/60 frames from drifting a step.
    const double step = _clock.fixedDeltaTime;
    // At the default step of 0.02, frames of 1/60 second run no step at first, then one in each of
    // the next five, then none again. The cap of 50 steps is one second of game time.
    int steps = 0;
    while (_clock.fixedTime + step <= _clock.time + 1e-9 && steps < 50) {
        _clock.fixedTime += step;
        ++steps;
        forEachLive([](Component& c) { c.fixedUpdate(); });
    }
    if (steps == 50)
        _clock.fixedTime = _clock.time; // a long stall does not replay thousands of steps

    forEachLive([](Component& c) { c.update(); });
    _coroutines.resumeFrame();
    forEachLive([](Component& c) { c.lateUpdate(); });

    _coroutines.resumeEndOfFrame();
    flushDestroys();
    // Cleared before the scene loads, so that destroys requested by wake handlers are carried out
    // when the load's walk ends rather than in the next frame.
    _inFrame = false;
    _scenes.processPendingLoads();
}

// Counts game time, so at a time scale of 0.5 one second takes 120 frames of 1/60. The epsilon
// keeps rounding in the summed time from adding a frame.
void Runtime::runFor(double seconds, double step) {
    double target = _clock.time + seconds;
    while (_clock.time + 1e-9 < target && !Application::isQuitRequested())
        runFrame(step);
}

// The flags are read at each component's turn because an earlier start() may have changed them.
// Components added by a start() are not in this snapshot and wait for the next frame, and
// forEachLive() passes them over until then.
void Runtime::runStarts() {
    for (Component* c : liveComponents()) {
        if (c->_started || !c->_enabled || !c->_awoken)
            continue;
        if (!c->gameObject().activeInHierarchy() || c->_destroyPending)
            continue;
        c->_started = true;
        c->start();
    }
}

void Runtime::forEachLive(const std::function<void(Component&)>& call) {
    for (Component* c : liveComponents()) {
        // Earlier handlers of this frame may have turned the object off.
        if (!c->_started || !c->isActiveAndEnabled())
            continue;
        call(*c);
    }
}

// Goes depth first, parents before children, and an inactive object hides its whole subtree.
// Disabled components are included, so callers check for that themselves. The pointers hold only
// while destroys are deferred.
std::vector<Component*> Runtime::liveComponents() const {
    std::vector<Component*> result;
    result.reserve(512);
    for (Scene* scene : _scenes.scenesInDrawingOrder()) {
        if (!scene->isLoaded())
            continue;
        for (const auto& root : scene->roots()) {
            std::function<void(GameObject&)> walk = [&](GameObject& o) {
                if (!o.activeSelf())
                    return;
                for (const auto& c : o.components())
                    result.push_back(c.get());
                for (const auto& child : o.children())
                    walk(*child);
            };
            walk(*root);
        }
    }
    return result;
}

GameObject* Runtime::findObject(std::string_view name) const {
    for (Scene* scene : _scenes.scenesInDrawingOrder())
        for (const auto& root : scene->roots())
            if (GameObject* found = root->findInChildren(name, false))
                return found;
    return nullptr;
}

void Runtime::notifyPause(bool paused) {
    {
        // The scope closes before the flush below, so outside a frame the destroys these handlers
        // ask for are done first and what they store is saved too.
        WalkScope walk;
        for (Component* c : liveComponents())
            if (c->_awoken)
                c->onApplicationPause(paused);
    }
    // The system may end a paused application without a word: what the pause saved must be
    // on disk before the notification returns.
    if (paused)
        prefs().flush();
}

void Runtime::notifyFocus(bool focused) {
    {
        WalkScope walk;
        for (Component* c : liveComponents())
            if (c->_awoken)
                c->onApplicationFocus(focused);
    }
    if (!focused)
        prefs().flush();
}

void Runtime::notifyQuit() {
    {
        WalkScope walk;
        for (Component* c : liveComponents())
            if (c->_awoken)
                c->onApplicationQuit();
    }
    prefs().flush();
}

GameObject* Runtime::instantiate(const std::function<void(GameObject&)>& fill, std::string name,
                                 GameObject* parent) {
    // Holds back destroys asked for by the fill function or by wake handlers, so the tree is not
    // taken apart while it is being put in place.
    WalkScope walk;
    // The template is filled while detached, so its objects wake only once complete.
    auto object = std::make_unique<GameObject>(std::move(name));
    if (fill)
        fill(*object);
    GameObject* raw = object.get();
    if (parent) {
        parent->adopt(std::move(object), parent->childCount());
    } else if (Scene* scene = _scenes.activeScene()) {
        scene->adoptRoot(std::move(object), scene->roots().size());
    } else {
        Log::error("Instantiate: no scene is loaded to hold '" + raw->name() + "'");
        // The local pointer still owns the new object here, so returning deletes it.
        return nullptr;
    }
    return raw;
}

// Keeps the runtime it was opened on, so the count goes down on the same one even if current() has
// changed by then.
Runtime::WalkScope::WalkScope() : _runtime(Runtime::current()) {
    if (_runtime)
        ++_runtime->_walkDepth;
}

Runtime::WalkScope::~WalkScope() {
    if (!_runtime)
        return;
    bool pending = !_runtime->_pendingObjects.empty() || !_runtime->_pendingComponents.empty();
    // Only the outermost scope flushes. flushDestroys() opens a scope of its own, but both lists
    // are empty when that one closes, so it does not start over.
    if (--_runtime->_walkDepth == 0 && !_runtime->_inFrame && pending)
        _runtime->flushDestroys();
}

// Outside frames and walks the destroy is carried out before this returns, so the caller must not
// use the object afterwards.
void Runtime::scheduleDestroy(GameObject& object) {
    _pendingObjects.emplace_back(&object);
    if (!_inFrame && _walkDepth == 0)
        flushDestroys();
}

void Runtime::scheduleDestroy(Component& component) {
    _pendingComponents.emplace_back(&component);
    if (!_inFrame && _walkDepth == 0)
        flushDestroys();
}

void Runtime::flushDestroys() {
    WalkScope walk; // destroy handlers that destroy more are carried out by this loop
    // Destroy handlers may destroy more; keep going until nothing is left.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // Swapped out so that handlers can queue more without disturbing this loop. Components go
        // before objects in each round, while the objects they belong to are still there. A handle
        // that yields null is skipped.
        std::vector<Handle<Component>> components;
        components.swap(_pendingComponents);
        for (auto& handle : components)
            if (Component* c = handle.get())
                c->gameObject().destroyComponentNow(*c);
        std::vector<Handle<GameObject>> objects;
        objects.swap(_pendingObjects);
        for (auto& handle : objects)
            if (GameObject* o = handle.get())
                o->destroyNow();
    }
}

} // namespace Engine

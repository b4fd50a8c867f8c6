/*
 * Keeps scenes as ordered lists of root objects that they own, and loads and unloads them through
 * registered builder functions. A request made during a frame waits in a queue for
 * processPendingLoads(); otherwise it acts at once. Loading builds the whole scene first, then
 * marks its objects live, then activates them. Objects added to a scene already loaded go through
 * the last two steps on their own in adoptRoot().
 */
#include "platform/Scene.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() {
    _roots.clear();
}

GameObject* Scene::createRoot(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    adoptRoot(std::move(object), _roots.size());
    return raw;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& root : _roots)
        if (root->name() == name)
            return root.get();
    return nullptr;
}

// An index past the end appends. In a scene still being built nothing wakes here, as loadNow()
// does that later; an object already live has merely moved and is not woken again.
void Scene::adoptRoot(std::unique_ptr<GameObject> object, std::size_t index) {
    GameObject* raw = object.get();
    raw->_parent = nullptr;
    raw->_scene = this;
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    if (_loaded && !raw->_live) {
        // The whole subtree is marked before the first handler runs, so no handler meets a
        // half-marked tree.
        raw->visit([](GameObject& o) { o._live = true; });
        if (raw->activeInHierarchy())
            raw->activateSubtree();
    }
}

// Ownership passes to the caller, or null comes back if the object is no root here. The live mark
// stays, which is how adoptRoot() knows not to wake it twice.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.end())
        return nullptr;
    std::unique_ptr<GameObject> released = std::move(*it);
    _roots.erase(it);
    released->_scene = nullptr;
    return released;
}

int Scene::rootIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == &object)
            return static_cast<int>(i);
    return 0;
}

// The object must be a root of this scene, because rootIndex() also answers 0 for one that is not.
void Scene::setRootIndex(GameObject& object, int index) {
    int current = rootIndex(object);
    int target = std::clamp(index, 0, static_cast<int>(_roots.size()) - 1);
    if (current == target)
        return;
    auto moved = std::move(_roots[static_cast<std::size_t>(current)]);
    // The target counts in the finished order: moving A to 2 in A B C D leaves B C D, then gives B
    // C A D.
    _roots.erase(_roots.begin() + current);
    _roots.insert(_roots.begin() + target, std::move(moved));
}

// Held apart from _scenes, so a Single load leaves its objects alone and findScene() does not see
// it. It counts as loaded from the start, so objects adopted into it wake at once.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _persistent->_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::hasScene(const std::string& name) const {
    return _builders.count(name) != 0;
}

void SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    Runtime* runtime = Runtime::current();
    if (runtime && runtime->isInFrame())
        _pending.push_back({name, mode, false});
    else
        loadNow(name, mode);
}

void SceneManager::unloadScene(const std::string& name) {
    Runtime* runtime = Runtime::current();
    if (runtime && runtime->isInFrame()) {
        // The mode is only a filler, since processPendingLoads() does not read it for an unload.
        _pending.push_back({name, LoadSceneMode::Additive, true});
        return;
    }
    if (Scene* scene = findScene(name)) {
        unloadNow(*scene);
        prefs().flush();
    }
}

void SceneManager::processPendingLoads() {
    std::vector<PendingLoad> pending;
    pending.swap(_pending);
    for (const PendingLoad& p : pending) {
        if (p.unload) {
            // Looked up only now, because an earlier entry in the queue may already have unloaded
            // the scene.
            if (Scene* scene = findScene(p.name)) {
                unloadNow(*scene);
                prefs().flush();
            }
        } else {
            loadNow(p.name, p.mode);
        }
    }
}

void SceneManager::loadNow(const std::string& name, LoadSceneMode mode) {
    // Destroys wait until this scope ends, so the root pointers collected below stay valid through
    // the wake loop.
    Runtime::WalkScope walk;
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty())
            unloadNow(*_scenes.back());
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    // Set before the builder runs, so code that asks for the active scene while building gets this
    // one. An Additive load leaves an existing active scene in place.
    if (mode == LoadSceneMode::Single || !_active)
        _active = raw;
    _builders[name](*raw);

    // Wake the whole scene only after it is built, so wake handlers find every object.
    raw->_loaded = true;
    // A copy, because wake handlers may add or move roots and so change _roots during the loop.
    std::vector<GameObject*> roots;
    for (auto& root : raw->_roots)
        roots.push_back(root.get());
    for (GameObject* root : roots)
        root->visit([](GameObject& o) { o._live = true; });
    // An earlier wake handler may have moved a root to another scene or switched it off, so both
    // are checked at its turn.
    for (GameObject* root : roots)
        if (root->scene() == raw && root->activeSelf())
            root->activateSubtree();
    Log::info("Scene loaded: " + name);
    _sceneLoaded.invoke(*raw);
    // What the scenes that left saved, and what the new one stored as it woke, is on disk
    // before play goes on.
    prefs().flush();
}

// The loop ends only because destroyNow() takes the object out of _roots; that must stay so.
void SceneManager::unloadNow(Scene& scene) {
    // Roots are destroyed last first, so objects wired to earlier ones see them until the end.
    while (!scene._roots.empty())
        scene._roots.back()->destroyNow();
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    // Erasing deletes the scene and leaves the reference dangling, so _active lets go first. The
    // earliest loaded scene that remains then takes over.
    if (_active == &scene)
        _active = nullptr;
    if (it != _scenes.end())
        _scenes.erase(it);
    if (!_active && !_scenes.empty())
        _active = _scenes.front().get();
}

// The latest scene goes first and the persistent objects last, so they outlast whatever used them.
// The persistent scene itself remains, empty.
void SceneManager::unloadAll() {
    while (!_scenes.empty())
        unloadNow(*_scenes.back());
    while (!_persistent->_roots.empty())
        _persistent->_roots.back()->destroyNow();
}

Scene* SceneManager::activeScene() const {
    return _active;
}

Scene* SceneManager::findScene(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::scenesInDrawingOrder() const {
    std::vector<Scene*> result;
    for (const auto& s : _scenes)
        result.push_back(s.get());
    result.push_back(_persistent.get());
    return result;
}

} // namespace Engine

#pragma once

// Scenes registered by name and built by a builder function. Loading builds the scene's
// objects (no lifecycle calls while building), then wakes and enables them in drawing order
// and tells the listeners that the scene has loaded. A single load first destroys every
// loaded scene except the objects kept with dontDestroyOnLoad.

#include "platform/Event.h"
#include "platform/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }

    // Creates a root object (active) at the end of the scene's drawing order.
    GameObject* createRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    GameObject* findRoot(std::string_view name) const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;

    void adoptRoot(std::unique_ptr<GameObject> object, std::size_t index);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);
    int rootIndex(const GameObject& object) const;
    void setRootIndex(GameObject& object, int index);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _loaded = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const;

    // Inside a frame the load happens at the end of that frame; outside one, at once.
    // An unknown name is logged and ignored.
    void loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void unloadScene(const std::string& name);

    Scene* activeScene() const;
    Scene* findScene(const std::string& name) const;
    // Loaded scenes in drawing order: in load order, then the kept objects on top.
    std::vector<Scene*> scenesInDrawingOrder() const;
    Scene& persistentScene() { return *_persistent; }

    Event<Scene&>& sceneLoaded() { return _sceneLoaded; }

    // Carried out by the frame loop at the end of a frame.
    void processPendingLoads();
    bool hasPendingLoads() const { return !_pending.empty(); }

    // Destroys every scene (application shutdown).
    void unloadAll();

private:
    void loadNow(const std::string& name, LoadSceneMode mode);
    void unloadNow(Scene& scene);

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        bool unload;
    };
    std::vector<PendingLoad> _pending;
    Event<Scene&> _sceneLoaded;
};

} // namespace Engine

#pragma once

// Named objects in a tree. Children are ordered, and that order is the drawing order (later
// children draw on top). An object owns its children and its components; everything else
// refers to objects through raw pointers whose lifetime the scene guarantees within a frame,
// or through Handle<GameObject>, which reads as none once a destroy has been carried out.
//
// Structure may change at any time from game code: destroying is deferred to the end of the
// frame, and the frame loop walks snapshots, so handlers can create, move and destroy objects.

#include "platform/Handle.h"
#include "platform/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject : public Trackable {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    // A label that code looks objects up by ("RATE"); "Untagged" until one is set.
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }

    RectTransform& transform() { return _transform; }
    const RectTransform& transform() const { return _transform; }

    // --- Tree ---------------------------------------------------------------------------
    GameObject* parent() const { return _parent; }
    Scene* scene() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* child(std::size_t index) const;

    // Creates an (active) child at the end of the drawing order.
    GameObject* addChild(std::string name);
    // Moves this object under another parent (nullptr: back to the scene root). With
    // keepWorldPosition the world position is preserved; otherwise the local values are kept.
    void setParent(GameObject* newParent, bool keepWorldPosition = true);

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling(); // bring to front
    void setAsFirstSibling();

    // Finds a descendant by a slash-separated path of child names ("Panel/Ok").
    GameObject* findChild(std::string_view path) const;
    // Depth-first search of the subtree (this object included) by name.
    GameObject* findInChildren(std::string_view name, bool includeInactive = true);
    bool isDescendantOf(const GameObject& ancestor) const;

    // --- Active state ---------------------------------------------------------------------
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- Components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent() const; // this object, then each ancestor
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // --- Destruction ----------------------------------------------------------------------
    // Deferred: carried out at the end of the frame, after which handles read as none.
    static void destroy(GameObject* object);
    static void destroy(Component* component);
    bool isDestroyPending() const { return _destroyPending; }

    // Keeps the object (a root object) alive across single scene loads.
    static void dontDestroyOnLoad(GameObject* object);

    // Visits this object and its descendants in drawing order (parents before children).
    void visit(const std::function<void(GameObject&)>& visitor);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;

    Component* attach(std::unique_ptr<Component> component);
    void afterAttach(Component& component);
    void adopt(std::unique_ptr<GameObject> child, std::size_t index);
    std::unique_ptr<GameObject> release();
    void setSceneRecursive(Scene* scene);

    // Lifecycle walks. "live" objects belong to a running scene; objects under construction
    // (a scene builder or a template being filled) get no calls until they are attached.
    void activateSubtree();
    void deactivateSubtree();
    void notifyComponentEnabled(Component& component);
    void notifyComponentDisabled(Component& component);
    void destroyNow();
    void destroyComponentNow(Component& component);

    std::string _name;
    std::string _tag = "Untagged";
    RectTransform _transform;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _live = false;
    bool _destroyPending = false;
};

} // namespace Engine

#include "platform/Component.h"

namespace Engine {

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    afterAttach(*raw);
    return raw;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : _components)
        if (!c->_destroyPending)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (T* found = o->getComponent<T>())
            return found;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = getComponent<T>())
        return own;
    for (const auto& child : _children)
        if (T* found = child->getComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    const_cast<GameObject*>(this)->visit([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy())
            return;
        for (const auto& c : o._components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->_destroyPending)
                result.push_back(typed);
    });
    return result;
}

} // namespace Engine

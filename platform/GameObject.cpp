/*
 * Keeps the object tree and turns changes in it into component lifecycle calls. Ownership runs
 * down through the child lists, while the parent pointer and the root's scene pointer lead back
 * up. Moving or switching an object compares its active state in the hierarchy before and after,
 * and walks the subtree when the two differ on a live object. Flags on the component record which
 * calls it has had, so awake runs once and onEnable alternates with onDisable. Destroying is only
 * marked and scheduled at first; destroyNow and destroyComponentNow carry it out.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children go first so no child outlives the object its transform refers to.
    _children.clear();
    // Without these explicit clears, reverse declaration order would destroy the components before
    // the children.
    _components.clear();
}

// Only the root's scene pointer counts, since adopt clears it on an object that becomes a child.
// The result is null when the root is in no scene.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent)
        root = root->_parent;
    return root->_scene;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

GameObject* GameObject::addChild(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    adopt(std::move(object), _children.size());
    return raw;
}

// Takes ownership and clamps the index to the end of the list. The whole subtree is marked live
// before the first handler runs, so a component that a handler adds further down gets its own
// calls. A subtree that was live already is not activated again.
void GameObject::adopt(std::unique_ptr<GameObject> object, std::size_t index) {
    GameObject* raw = object.get();
    raw->_parent = this;
    raw->_scene = nullptr;
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    if (_live) {
        bool wasLive = raw->_live;
        raw->visit([](GameObject& o) { o._live = true; });
        if (!wasLive && raw->activeInHierarchy())
            raw->activateSubtree();
    }
}

// Takes the object out of its parent or scene and hands ownership to the caller; dropping the
// result destroys the object. The result is null when there is neither a parent nor a scene.
std::unique_ptr<GameObject> GameObject::release() {
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) {
            self = std::move(*it);
            siblings.erase(it);
        }
        _parent = nullptr;
    } else if (_scene) {
        self = _scene->releaseRoot(*this);
    }
    return self;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == _parent)
        return;
    // A cycle would make the walks up the parent chain endless. The object itself is tested
    // separately because isDescendantOf does not count it.
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) {
        Log::error("GameObject: cannot move '" + _name + "' under its own descendant");
        return;
    }
    // These values depend on the old parent chain, so they have to be read before release cuts it.
    Vector3 world = _transform.position();
    float rotation = _transform.localRotation();
    bool wasActive = activeInHierarchy();
    Scene* ownScene = scene();
    std::unique_ptr<GameObject> self = release();
    if (!self)
        return;
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else if (ownScene) {
        ownScene->adoptRoot(std::move(self), ownScene->_roots.size());
    } else {
        Log::error("GameObject: '" + _name + "' has no scene to return to");
        return;
    }
    if (keepWorldPosition) {
        _transform.setPosition(world);
        _transform.setLocalRotation(rotation);
    }
    if (!_live)
        return;
    bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive)
        activateSubtree();
    else if (wasActive && !nowActive)
        deactivateSubtree();
}

int GameObject::siblingIndex() const {
    if (_parent) {
        const auto& siblings = _parent->_children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this)
                return static_cast<int>(i);
        return 0;
    }
    return _scene ? _scene->rootIndex(*this) : 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!_parent) {
        if (_scene)
            _scene->setRootIndex(*this, index);
        return;
    }
    auto& siblings = _parent->_children;
    int current = siblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target)
        return;
    auto moved = std::move(siblings[static_cast<std::size_t>(current)]);
    // The target is the final position, so it needs no correction after the removal. Moving A from
    // 0 to 2 in A B C D leaves B C D, and inserting at 2 gives B C A D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(moved));
}

void GameObject::setAsLastSibling() {
    // Under a parent, this large index is clamped to the last place.
    setSiblingIndex(1 << 30);
}
void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

// For "Panel/Ok" the first round looks for "Panel" and leaves "Ok", and the second finds no slash
// and ends the path. An empty path gives this object. Only the first child with a matching name is
// followed, so a second "Panel" is not tried when the first has no "Ok".
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::findInChildren(std::string_view name, bool includeInactive) {
    // Tests only the object's own switch, so an inactive ancestor above the starting object does
    // not stop the search.
    if (!includeInactive && !_activeSelf)
        return nullptr;
    if (_name == name)
        return this;
    for (const auto& c : _children)
        if (GameObject* found = c->findInChildren(name, includeInactive))
            return found;
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor)
            return true;
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf)
            return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == _activeSelf)
        return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    if (!_live)
        return;
    // Under an inactive parent both values are false, so only the switch is stored and no handler
    // runs.
    bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive)
        activateSubtree();
    else if (wasActive && !nowActive)
        deactivateSubtree();
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    _components.push_back(std::move(component));
    return _components.back().get();
}

void GameObject::afterAttach(Component& component) {
    Runtime::WalkScope walk;
    if (_live && activeInHierarchy()) {
        component._awoken = true;
        component.awake();
        // The state is tested again because awake may have disabled the component, deactivated the
        // object or already caused onEnable.
        if (component._enabled && activeInHierarchy() && !component._enableNotified) {
            component._enableNotified = true;
            component.onEnable();
        }
    }
}

void GameObject::activateSubtree() {
    Runtime::WalkScope walk;
    // Snapshots: a wake or enable handler may add components or children.
    std::vector<Component*> own;
    own.reserve(_components.size());
    for (auto& c : _components)
        own.push_back(c.get());
    for (Component* c : own) {
        // An earlier handler may have switched the object off or destroyed it; the remaining
        // components then get no calls.
        if (!activeInHierarchy() || _destroyPending)
            return;
        if (!c->_awoken) {
            // Set before the call, so that a nested activation from inside awake does not wake the
            // component twice.
            c->_awoken = true;
            c->awake();
        }
        if (c->_enabled && !c->_enableNotified && activeInHierarchy()) {
            c->_enableNotified = true;
            c->onEnable();
        }
    }
    std::vector<GameObject*> kids;
    kids.reserve(_children.size());
    for (auto& child : _children)
        kids.push_back(child.get());
    // A child that a handler has moved to another parent is skipped here.
    for (GameObject* child : kids)
        if (child->_parent == this && child->_activeSelf && activeInHierarchy())
            child->activateSubtree();
}

void GameObject::deactivateSubtree() {
    Runtime::WalkScope walk;
    Runtime* runtime = Runtime::current();
    for (auto& c : _components) {
        if (c->_enableNotified) {
            c->_enableNotified = false;
            c->onDisable();
        }
        // Sequences are stopped even for a component that was not enabled.
        if (runtime)
            runtime->coroutines().stopAllOwnedBy(*c);
    }
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf)
            _children[i]->deactivateSubtree();
}

void GameObject::notifyComponentEnabled(Component& component) {
    Runtime::WalkScope walk;
    if (!_live || !activeInHierarchy())
        return;
    if (!component._awoken) {
        component._awoken = true;
        component.awake();
    }
    if (component._enabled && !component._enableNotified) {
        component._enableNotified = true;
        component.onEnable();
    }
}

// A component that never received onEnable gets no onDisable either.
void GameObject::notifyComponentDisabled(Component& component) {
    Runtime::WalkScope walk;
    if (component._enableNotified) {
        component._enableNotified = false;
        component.onDisable();
    }
}

void GameObject::destroy(GameObject* object) {
    if (!object || object->_destroyPending)
        return;
    // Marking first makes a repeated destroy do nothing. The object stays in the tree until the
    // scheduled destroy is carried out.
    object->_destroyPending = true;
    if (Runtime* runtime = Runtime::current())
        runtime->scheduleDestroy(*object);
}

void GameObject::destroy(Component* component) {
    if (!component || component->_destroyPending)
        return;
    component->_destroyPending = true;
    if (Runtime* runtime = Runtime::current())
        runtime->scheduleDestroy(*component);
}

// Works in three steps: handlers run over the whole subtree, then handles are made to read as
// none, then the memory is freed. Handlers can therefore still reach other objects of the subtree
// through handles. onDestroy goes only to components that were awoken.
void GameObject::destroyNow() {
    Runtime* runtime = Runtime::current();
    bool wasActive = activeInHierarchy();
    visit([&](GameObject& o) {
        o._destroyPending = true;
        for (auto& c : o._components) {
            if (wasActive && c->_enableNotified && o.activeInHierarchy()) {
                c->_enableNotified = false;
                c->onDisable();
            }
            if (c->_awoken)
                c->onDestroy();
            if (runtime)
                runtime->coroutines().stopAllOwnedBy(*c);
        }
    });
    visit([](GameObject& o) {
        o.markDead();
        for (auto& c : o._components)
            c->markDead();
    });
    std::unique_ptr<GameObject> self = release();
    // `self` goes out of scope here and frees the subtree.
}

void GameObject::destroyComponentNow(Component& component) {
    if (component._enableNotified) {
        component._enableNotified = false;
        component.onDisable();
    }
    if (component._awoken)
        component.onDestroy();
    if (Runtime* runtime = Runtime::current())
        runtime->coroutines().stopAllOwnedBy(component);
    // Has to come before the erase, which frees the component and leaves the reference dangling.
    component.markDead();
    std::erase_if(_components, [&](const auto& c) { return c.get() == &component; });
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    if (object->_parent) {
        Log::warning("DontDestroyOnLoad only works for root objects: '" + object->_name + "'");
        return;
    }
    Runtime* runtime = Runtime::current();
    if (!runtime || !object->_scene)
        return;
    Scene& persistent = runtime->scenes().persistentScene();
    if (object->_scene == &persistent)
        return;
    std::unique_ptr<GameObject> self = object->_scene->releaseRoot(*object);
    persistent.adoptRoot(std::move(self), persistent._roots.size());
}

void GameObject::visit(const std::function<void(GameObject&)>& visitor) {
    visitor(*this);
    // The size is read again on each round, so children that the visitor appends are visited too.
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->visit(visitor);
}

// Descendants need no update, because scene() reads the pointer of the root.
void GameObject::setSceneRecursive(Scene* sceneValue) {
    _scene = sceneValue;
}

} // namespace Engine

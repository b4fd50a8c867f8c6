#pragma once

// The base of every behaviour attached to an object. The scene drives the lifecycle: awake
// once when the object is first active, onEnable/onDisable as it becomes active and enabled or
// stops being so, start once before its first update, then update, fixedUpdate and lateUpdate
// every frame, and onDestroy when the deferred destroy of the object or component is carried
// out at the end of the frame. Application notifications reach every active component.

#include "platform/Coroutine.h"
#include "platform/Handle.h"

namespace Engine {

class GameObject;
class RectTransform;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    RectTransform& transform() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component. They run immediately up to their first wait,
    // are then resumed by the frame loop, and stop when the object is deactivated or destroyed.
    CoroutineHandle startCoroutine(Routine routine);
    void stopCoroutine(CoroutineHandle& handle);
    void stopAllCoroutines();

    // Lookups on the owning object and its relatives.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent() const;

protected:
    friend class GameObject;
    friend class Runtime;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;
    bool _destroyPending = false;
};

} // namespace Engine

#include "platform/GameObject.h"

namespace Engine {

template <class T>
T* Component::getComponent() const {
    return _gameObject->getComponent<T>();
}

template <class T>
T* Component::getComponentInParent() const {
    return _gameObject->getComponentInParent<T>();
}

} // namespace Engine

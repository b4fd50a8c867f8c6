#pragma once

// A handler registered on the bus, together with who it belongs to. Two observers are equal
// when they call the same handler on the same owner, so a module can remove its registration
// with the observer it kept or with a newly made one:
//
//     bus.AddObserver(id, MessageObserver::Bind(this, &PauseMusic::OnPause));
//     ...
//     bus.RemoveObserver(id, MessageObserver::Bind(this, &PauseMusic::OnPause));
//
// Handlers that are not member functions name themselves with Make(owner, name, callable).
//
// An owner that is an Engine::Trackable (every component is) is followed through its alive
// token: once it is destroyed its observers call nothing and the bus drops them, so a module
// that misses its removal cannot be called after it is gone.

#include "framework/Message.h"
#include "platform/Handle.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Oskel {

class MessageObserver {
public:
    using Handler = std::function<void(const Message&)>;

    // An empty observer: calls nothing and equals only other empty observers.
    MessageObserver() = default;

    // Calls (owner->*method)(message). An owner that is not a Trackable must outlive the
    // registration; a Trackable one is followed.
    template <class Object, class Owner>
    static MessageObserver Bind(Object* object, void (Owner::*method)(const Message&)) {
        Owner* owner = object;
        MessageObserver observer(
            owner, std::make_shared<const MemberIdentity<Owner>>(method),
            [owner, method](const Message& message) { (owner->*method)(message); });
        if constexpr (std::is_base_of_v<Engine::Trackable, Owner>)
            observer.follow(owner);
        return observer;
    }

    // Calls the callable; its identity is the owner together with the handler's name.
    static MessageObserver Make(const void* owner, std::string handlerName, Handler handler);
    // The same, for a Trackable owner: the observer is followed.
    template <class Owner>
    requires std::is_base_of_v<Engine::Trackable, Owner>
    static MessageObserver Make(const Owner* owner, std::string handlerName, Handler handler) {
        MessageObserver observer =
            Make(static_cast<const void*>(owner), std::move(handlerName), std::move(handler));
        observer.follow(owner);
        return observer;
    }

    // Calls the handler, unless the owner it follows is gone.
    void operator()(const Message& message) const;
    bool operator==(const MessageObserver& other) const;
    explicit operator bool() const { return static_cast<bool>(_handler); }
    // Whether the Trackable owner it follows has been destroyed.
    bool ownerGone() const { return _ownerAlive && !*_ownerAlive; }

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool sameAs(const Identity& other) const = 0;
    };

    template <class Owner>
    struct MemberIdentity final : Identity {
        explicit MemberIdentity(void (Owner::*m)(const Message&)) : method(m) {}
        bool sameAs(const Identity& other) const override {
            // Member pointers compare only within one class, hence the type check first.
            if (typeid(other) != typeid(*this))
                return false;
            return static_cast<const MemberIdentity&>(other).method == method;
        }
        void (Owner::*method)(const Message&);
    };

    struct NamedIdentity final : Identity {
        explicit NamedIdentity(std::string n) : name(std::move(n)) {}
        bool sameAs(const Identity& other) const override;
        std::string name;
    };

    MessageObserver(const void* owner, std::shared_ptr<const Identity> identity, Handler handler)
        : _owner(owner), _identity(std::move(identity)), _handler(std::move(handler)) {}

    void follow(const Engine::Trackable* owner) {
        if (owner)
            _ownerAlive = owner->aliveToken();
    }

    const void* _owner = nullptr;
    std::shared_ptr<const Identity> _identity;
    Handler _handler;
    // The followed owner's alive token; none for an owner that is not followed.
    std::shared_ptr<bool> _ownerAlive;
};

} // namespace Oskel

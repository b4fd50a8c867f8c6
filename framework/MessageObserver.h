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

#include "framework/Message.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace Oskel {

class MessageObserver {
public:
    using Handler = std::function<void(const Message&)>;

    // An empty observer: calls nothing and equals only other empty observers.
    MessageObserver() = default;

    // Calls (owner->*method)(message). The owner must outlive the registration.
    template <class Object, class Owner>
    static MessageObserver Bind(Object* object, void (Owner::*method)(const Message&)) {
        Owner* owner = object;
        return MessageObserver(
            owner, std::make_shared<const MemberIdentity<Owner>>(method),
            [owner, method](const Message& message) { (owner->*method)(message); });
    }

    // Calls the callable; its identity is the owner together with the handler's name.
    static MessageObserver Make(const void* owner, std::string handlerName, Handler handler);

    void operator()(const Message& message) const;
    bool operator==(const MessageObserver& other) const;
    explicit operator bool() const { return static_cast<bool>(_handler); }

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

    const void* _owner = nullptr;
    std::shared_ptr<const Identity> _identity;
    Handler _handler;
};

} // namespace Oskel

/*
 * Makes named observers, guards each call against an empty handler or a gone owner, and compares
 * observers by owner first, then identity.
 */
#include "framework/MessageObserver.h"

namespace Oskel {

MessageObserver MessageObserver::Make(const void* owner, std::string handlerName, Handler handler) {
    return MessageObserver(owner, std::make_shared<const NamedIdentity>(std::move(handlerName)),
                           std::move(handler));
}

void MessageObserver::operator()(const Message& message) const {
    if (_handler && !ownerGone())
        _handler(message);
}

bool MessageObserver::operator==(const MessageObserver& other) const {
    if (_owner != other._owner)
        return false;
    // Two empty observers are equal; an empty and a filled one are not. Past this check both
    // pointers can be dereferenced.
    if (!_identity || !other._identity)
        return !_identity && !other._identity;
    return _identity->sameAs(*other._identity);
}

bool MessageObserver::NamedIdentity::sameAs(const Identity& other) const {
    // The cast below is valid only for the same type.
    if (typeid(other) != typeid(*this))
        return false;
    return static_cast<const NamedIdentity&>(other).name == name;
}

} // namespace Oskel

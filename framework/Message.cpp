/*
 * Lends one shared, constant empty payload when data is null, so callers need no null test.
 */
#include "framework/Message.h"

namespace Oskel {

const MessageData& Message::payload() const {
    static const MessageData none;
    return data ? *data : none;
}

} // namespace Oskel

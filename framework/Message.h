#pragma once

// One posted bus message: its ID, the payload the poster lent for the delivery, and who posted.

#include "framework/MessageData.h"
#include "platform/Handle.h"

#include <string>

namespace Oskel {

struct Message {
    std::string ID;
    // Owned by the poster and valid while the message is delivered; none when the poster sent
    // no payload. Observers only read it.
    const MessageData* data = nullptr;
    // Reads as none once the posting object is gone; the bus never keeps a sender alive.
    Engine::Handle<const Engine::Trackable> sender;

    // The payload, or an empty one when there is none, for reads with per-key defaults.
    const MessageData& payload() const;
};

} // namespace Oskel

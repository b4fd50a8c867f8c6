#pragma once

// The framework's message bus. A module posts under a string ID and every observer registered
// for exactly that ID (ordinal, case-sensitive) is called at once, on the posting thread, in
// registration order, before PostNotification returns. Nothing is queued or stored: a message
// nobody observes is dropped.
//
// Main thread only (no lock): work from other threads reaches it through Dispatcher.
// Registrations outlive scene changes, so a module removes its own in its disable or destroy
// step, the one matching the step that registered them. An observer whose Trackable owner has
// been destroyed (MessageObserver) is never called and is dropped, should that removal be missed.

#include "framework/Message.h"
#include "framework/MessageObserver.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Trackable;
}

namespace Oskel {

class MessageManager {
public:
    // The one bus of the process: made at first use, never replaced.
    static MessageManager& main();

    // A bus of its own, for tests; the game uses main().
    MessageManager() = default;
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // Appends the observer to the ID's list. Registering the same observer twice makes it
    // run twice per post.
    void AddObserver(std::string_view messageID, MessageObserver messageObserver);
    // Removes the last registration equal to the observer; the ID keeps its (maybe empty)
    // entry. Unknown IDs and observers change nothing.
    void RemoveObserver(std::string_view messageID, const MessageObserver& messageObserver);

    // Builds a message and delivers it. An empty ID ends the call silently. The payload stays
    // the caller's; the sender is only referred to, never kept alive.
    void PostNotification(std::string_view messageID,
                          const Engine::Trackable* messageSender = nullptr,
                          const MessageData* messageData = nullptr);
    // Delivers an already built message. The list of observers is taken when delivery starts:
    // observers added or removed by a handler only affect later posts.
    void PostNotification(const Message& message);

    // How many registrations the ID has whose owner is not gone (0 when it has no entry).
    std::size_t ObserverCount(std::string_view messageID) const;

private:
    // Drops the registrations whose owner is gone.
    static void dropGone(std::vector<MessageObserver>& list);

    std::map<std::string, std::vector<MessageObserver>, std::less<>> observers;
};

} // namespace Oskel

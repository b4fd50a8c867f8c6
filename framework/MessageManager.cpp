/*
 * Delivers messages to registered observers synchronously, on the caller's stack, from a map of
 * string IDs to observer lists. Adding, removing and posting each prune observers whose owner is
 * gone before using the list, so dead registrations disappear as their ID is used again. Posting
 * by ID builds a Message and hands it to the overload that does the delivery.
 */
#include "framework/MessageManager.h"

#include "platform/Log.h"

#include <algorithm>

namespace Oskel {

MessageManager& MessageManager::main() {
    static MessageManager bus;
    return bus;
}

void MessageManager::AddObserver(std::string_view messageID, MessageObserver messageObserver) {
    auto entry = observers.find(messageID);
    // The key string is built only for the first registration under an ID; later lookups compare
    // the view directly.
    if (entry == observers.end())
        entry = observers.emplace(std::string(messageID), std::vector<MessageObserver>{}).first;
    dropGone(entry->second);
    entry->second.push_back(std::move(messageObserver));
}

void MessageManager::RemoveObserver(std::string_view messageID,
                                    const MessageObserver& messageObserver) {
    auto entry = observers.find(messageID);
    if (entry == observers.end())
        return;
    std::vector<MessageObserver>& list = entry->second;
    // A gone owner's address may now belong to the caller: it must not match in its place.
    dropGone(list);
    auto last = std::find(list.rbegin(), list.rend(), messageObserver);
    // base() of a reverse iterator points one past its element, hence the step. Removing A from
    // [A, B, A] finds index 2, and next(last).base() is index 2 again, so [A, B] remains.
    if (last != list.rend())
        list.erase(std::next(last).base());
}

void MessageManager::PostNotification(std::string_view messageID,
                                      const Engine::Trackable* messageSender,
                                      const MessageData* messageData) {
    if (messageID.empty())
        return;
    Message message;
    message.ID = std::string(messageID);
    message.data = messageData;
    message.sender = messageSender;
    PostNotification(message);
}

void MessageManager::PostNotification(const Message& message) {
    Engine::Log::info("MessageManager:Posting Notification [" + message.ID + "]");
    auto entry = observers.find(message.ID);
    if (entry == observers.end())
        return;
    // Pruning comes before the empty check, so a list holding only gone owners counts as
    // unobserved.
    dropGone(entry->second);
    if (entry->second.empty())
        return;
    Engine::Log::info("MessageManager:Notification posted!");
    // A copy: handlers may add or remove observers, which must not disturb this delivery. An
    // owner a handler destroys is skipped through its observer.
    const std::vector<MessageObserver> snapshot = entry->second;
    for (const MessageObserver& observer : snapshot)
        observer(message);
}

std::size_t MessageManager::ObserverCount(std::string_view messageID) const {
    auto entry = observers.find(messageID);
    if (entry == observers.end())
        return 0;
    // A const method cannot prune, so gone owners are skipped in the count instead.
    return static_cast<std::size_t>(
        std::count_if(entry->second.begin(), entry->second.end(),
                      [](const MessageObserver& observer) { return !observer.ownerGone(); }));
}

void MessageManager::dropGone(std::vector<MessageObserver>& list) {
    std::erase_if(list, [](const MessageObserver& observer) { return observer.ownerGone(); });
}

} // namespace Oskel

#pragma once

// The device's local-notification service, standing in for the one a phone has. The game can
// register a channel, send a notification (a title and a text, a fire time and a channel),
// cancel one by the identifier the send returned, or cancel every notification of the
// application. Nothing pops up at the fire time: a desktop has no place for it while the game
// is closed. Instead, whoever opens the service may give it a handler for reminders that came
// due, and the next cancel-all hands it every pending notification whose fire time has passed
// (earliest first) before clearing the list, so each is shown once, at the next launch.
//
// What is pending lives in "notifications.json" of the data folder, rewritten whole and
// atomically (owner-only) on every change, so it outlives the process as the device's list
// does:
//
//     {"nextId":4,
//      "channels":[{"id":"comeback_channel_id","name":"…","description":"…","importance":3}],
//      "scheduled":[{"id":1,"channel":"comeback_channel_id","at":"2026-03-02T12:00:00",
//                    "title":"We miss you!","text":"Come play with us!"}]}
//
// Fire times are local date and time (Engine::WallClock). The file comes from outside the
// program: one that is not a regular file or not of this shape is logged, renamed to
// "notifications.json.corrupt-<UTC yyyymmdd-hhmmss>" beside it, and the service starts empty.
// A file that cannot be written is logged once (until a write works again); the list in memory
// stays right. Main thread only.

#include "platform/WallClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct LocalNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // The platform's scale: none 0, low 2, default 3, high 4.
    int importance = 3;
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    WallClock::LocalTime fireTime{};
    std::string title;
    std::string text;
};

class StandInLocalNotifications {
public:
    static constexpr std::string_view FileName = "notifications.json";
    // Returned by a send the service refused (on a channel never registered).
    static constexpr int NoIdentifier = 0;

    using DueHandler = std::function<void(const LocalNotification&)>;

    // The service of `folder`, with what its file holds (see above for a damaged file).
    static std::unique_ptr<StandInLocalNotifications> open(const std::filesystem::path& folder);

    // What `folder`'s file holds, in schedule order, without touching the file; nothing when
    // it is missing or cannot be read as such a list.
    static std::optional<std::vector<LocalNotification>>
    readPending(const std::filesystem::path& folder);

    // Registering a channel again with other properties updates it.
    void registerChannel(const LocalNotificationChannel& channel);
    // The identifier of the new notification, or NoIdentifier (logged) when the channel is
    // not registered.
    int sendNotification(const std::string& title, const std::string& text,
                         WallClock::LocalTime fireTime, const std::string& channel);
    // An identifier that is not pending is ignored.
    void cancelNotification(int id);
    // Hands the reminders that came due to the handler, then removes every notification.
    void cancelAllNotifications();

    void setDueHandler(DueHandler handler) { _dueHandler = std::move(handler); }

    // In schedule order.
    const std::vector<LocalNotification>& pending() const { return _pending; }
    // Earliest fire time first; equal times in schedule order.
    std::vector<LocalNotification> pendingByFireTime() const;
    const std::vector<LocalNotificationChannel>& channels() const { return _channels; }
    const LocalNotificationChannel* channel(std::string_view id) const;

    const std::filesystem::path& file() const { return _file; }

    // The file's text for this state.
    std::string toJson() const;

private:
    explicit StandInLocalNotifications(std::filesystem::path file) : _file(std::move(file)) {}

    void load();
    void save();

    std::filesystem::path _file;
    std::vector<LocalNotificationChannel> _channels;
    std::vector<LocalNotification> _pending;
    int _nextId = 1;
    DueHandler _dueHandler;
    bool _writeFailing = false;
};

} // namespace Engine

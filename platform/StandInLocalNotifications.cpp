/*
 * Keeps a list of scheduled notifications and their channels in memory and mirrors it to one JSON
 * file. Opening a service loads that file through a strict parser; a file that is refused is moved
 * aside and the service starts empty. Each change to the channels, the list or the identifier
 * counter ends in a save of the whole state, so the file follows memory. A channel has to be
 * registered before a notification can be sent on it, and the due handler has to be set before the
 * cancel-all that should use it.
 */
#include "platform/StandInLocalNotifications.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PrivateFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* LogPrefix = "StandInLocalNotifications: ";
// Far above any list the game schedules; a larger file is not ours.
constexpr std::size_t MaxFileBytes = 1u << 20;

// A whole file is parsed into one of these before the service takes anything over, so a file
// refused halfway leaves the service's own state untouched.
struct Contents {
    int nextId = 1;
    std::vector<LocalNotificationChannel> channels;
    std::vector<LocalNotification> pending;
};

// Gives false and leaves `out` as it was when the value is not a string. An empty string is
// accepted.
bool readText(Json::Value in, std::string_view key, std::string& out) {
    Json::Value v = in[key];
    if (!v.isString())
        return false;
    out = std::string(v.asString());
    return true;
}

// All four properties are required: the record's default importance does not fill in for one that
// is absent. Any integer is taken as the importance.
std::optional<LocalNotificationChannel> readChannel(Json::Value in) {
    LocalNotificationChannel channel;
    if (!in.isObject() || !readText(in, "id", channel.id) || !readText(in, "name", channel.name) ||
        !readText(in, "description", channel.description) || !in["importance"].isInt())
        return std::nullopt;
    channel.importance = in["importance"].asInt();
    return channel;
}

// The channel is not compared with the registered ones here. An identifier of 0 or less is refused
// because 0 is NoIdentifier, the answer of a refused send.
std::optional<LocalNotification> readNotification(Json::Value in) {
    LocalNotification notification;
    if (!in.isObject() || !in["id"].isInt() || !readText(in, "channel", notification.channel) ||
        !readText(in, "title", notification.title) || !readText(in, "text", notification.text))
        return std::nullopt;
    notification.id = in["id"].asInt();
    std::optional<WallClock::LocalTime> at = WallClock::parse(in["at"].asString());
    if (!at || notification.id <= 0)
        return std::nullopt;
    notification.fireTime = *at;
    return notification;
}

// The contents, or nothing when the text is not a file of ours.
std::optional<Contents> parse(std::string_view text) {
    Json::Document document = Json::Document::parse(text);
    Json::Value root = document.root();
    if (!document.ok() || !root.isObject() || !root["nextId"].isInt() ||
        !root["channels"].isArray() || !root["scheduled"].isArray())
        return std::nullopt;
    Contents contents;
    contents.nextId = root["nextId"].asInt();
    // One bad entry, here or in the scheduled list below, refuses the whole file, so a list is
    // never loaded in part.
    for (Json::Value element : root["channels"].elements()) {
        std::optional<LocalNotificationChannel> channel = readChannel(element);
        if (!channel)
            return std::nullopt;
        contents.channels.push_back(std::move(*channel));
    }
    // Starts at 0 so that an empty list still lifts a counter of 0 or less to 1. With identifiers
    // 1 and 5 pending and a stored counter of 2, highest is 5 and the counter becomes 6.
    int highest = 0;
    for (Json::Value element : root["scheduled"].elements()) {
        std::optional<LocalNotification> notification = readNotification(element);
        if (!notification)
            return std::nullopt;
        highest = std::max(highest, notification->id);
        contents.pending.push_back(std::move(*notification));
    }
    // A hand-edited counter must not hand out an identifier that is still pending.
    if (contents.nextId <= highest)
        contents.nextId = highest + 1;
    if (contents.nextId < 1)
        contents.nextId = 1;
    return contents;
}

// Renames a file that could not be used, so that its contents are kept and the name is free for
// the next save. A rename that fails is only logged.
void keepAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt-" + utcFileStamp(std::chrono::system_clock::now());
    const fs::path base = aside;
    std::error_code error;
    // The stamp counts in seconds, so two files set aside within one second would share a name;
    // the later one gets "-2", then "-3" and so on. symlink_status looks at the link itself, so a
    // dangling link also counts as a taken name. Each try starts from `base`, or the suffixes
    // would pile up.
    for (int n = 2; fs::exists(fs::symlink_status(aside, error)); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    fs::rename(file, aside, error);
    if (error)
        Log::error(std::string(LogPrefix) + "could not move " + file.string() +
                   " out of the way: " + error.message());
    else
        Log::warning(std::string(LogPrefix) + "the unreadable file was kept as " + aside.string() +
                     "; no notifications are pending");
}

} // namespace

std::unique_ptr<StandInLocalNotifications> StandInLocalNotifications::open(const fs::path& folder) {
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    std::unique_ptr<StandInLocalNotifications> service(
        new StandInLocalNotifications(folder / FileName));
    service->load();
    return service;
}

// Goes through the same parser as load(), but a damaged file is neither logged nor moved here.
std::optional<std::vector<LocalNotification>>
StandInLocalNotifications::readPending(const fs::path& folder) {
    std::optional<std::string> text = readRegularFile(folder / FileName, MaxFileBytes);
    if (!text)
        return std::nullopt;
    std::optional<Contents> contents = parse(*text);
    if (!contents)
        return std::nullopt;
    return std::move(contents->pending);
}

void StandInLocalNotifications::load() {
    std::error_code error;
    // A missing file is the normal first start and is not logged. The link itself is checked, so a
    // dangling link is not taken for a missing file: it goes on to the read below.
    if (!fs::exists(fs::symlink_status(_file, error)))
        return;
    std::string why;
    std::optional<std::string> text = readRegularFile(_file, MaxFileBytes, &why);
    if (!text) {
        Log::warning(std::string(LogPrefix) + why);
        keepAside(_file);
        return;
    }
    std::optional<Contents> contents = parse(*text);
    if (!contents) {
        Log::warning(std::string(LogPrefix) + _file.string() + " is not a list of notifications");
        keepAside(_file);
        return;
    }
    // Reached only after the whole file parsed. On the earlier returns the members keep their
    // initial values: no channels, nothing pending, counter at 1.
    _nextId = contents->nextId;
    _channels = std::move(contents->channels);
    _pending = std::move(contents->pending);
}

// The folder is created first because it may not exist yet. Its error is not examined; the result
// of the write decides whether the save failed.
void StandInLocalNotifications::save() {
    std::error_code error;
    createPrivateFolders(_file.parent_path(), error);
    const AtomicWriteResult result = writeFileAtomically(_file, toJson());
    const bool failed = result != AtomicWriteResult::Written;
    // Only the change from working to failing is logged. Saves that fail, fail, work and fail
    // again give two error lines, not three.
    if (failed && !_writeFailing)
        Log::error(std::string(LogPrefix) + "could not write " + _file.string() + ": " +
                   std::strerror(errno) + "; the pending notifications are kept in memory");
    _writeFailing = failed;
}

std::string StandInLocalNotifications::toJson() const {
    Json::Writer out;
    out.beginObject();
    // The counter is stored as well as the list, so the identifier of a cancelled notification is
    // not handed out again after a restart.
    out.field("nextId", _nextId);
    out.key("channels");
    out.beginArray();
    for (const LocalNotificationChannel& channel : _channels) {
        out.beginObject();
        out.field("id", std::string_view(channel.id));
        out.field("name", std::string_view(channel.name));
        out.field("description", std::string_view(channel.description));
        out.field("importance", channel.importance);
        out.endObject();
    }
    out.endArray();
    out.key("scheduled");
    out.beginArray();
    for (const LocalNotification& notification : _pending) {
        out.beginObject();
        out.field("id", notification.id);
        out.field("channel", std::string_view(notification.channel));
        out.field("at", std::string_view(WallClock::format(notification.fireTime)));
        out.field("title", std::string_view(notification.title));
        out.field("text", std::string_view(notification.text));
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.take();
}

// Channels are matched by id alone. Registering one with unchanged properties returns before the
// save, so repeating it costs no write.
void StandInLocalNotifications::registerChannel(const LocalNotificationChannel& channel) {
    auto known =
        std::find_if(_channels.begin(), _channels.end(),
                     [&](const LocalNotificationChannel& c) { return c.id == channel.id; });
    if (known == _channels.end()) {
        _channels.push_back(channel);
    } else {
        if (known->name == channel.name && known->description == channel.description &&
            known->importance == channel.importance)
            return;
        *known = channel;
    }
    save();
}

// The pointer goes into _channels, so a later registerChannel() that adds a channel can invalidate
// it. Null means the id is not registered.
const LocalNotificationChannel* StandInLocalNotifications::channel(std::string_view id) const {
    for (const LocalNotificationChannel& c : _channels)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The fire time is not checked: one already past is accepted and counts as due at the next
// cancel-all.
int StandInLocalNotifications::sendNotification(const std::string& title, const std::string& text,
                                                WallClock::LocalTime fireTime,
                                                const std::string& channelId) {
    if (!channel(channelId)) {
        Log::warning(std::string(LogPrefix) + "no channel \"" + channelId + "\" is registered; \"" +
                     title + "\" was not scheduled");
        return NoIdentifier;
    }
    LocalNotification notification;
    notification.id = _nextId;
    notification.channel = channelId;
    notification.fireTime = fireTime;
    notification.title = title;
    notification.text = text;
    // Wrapping round would hand out identifiers again; start over from 1 instead.
    _nextId = _nextId == std::numeric_limits<int>::max() ? 1 : _nextId + 1;
    _pending.push_back(std::move(notification));
    // The counter has moved on before this save, so the file never lists a notification whose
    // identifier the stored counter would give out next, short of the restart from 1. The
    // identifier is returned even if the write fails, as the entry is still in memory.
    save();
    return _pending.back().id;
}

void StandInLocalNotifications::cancelNotification(int id) {
    // Writes only if something was removed. NoIdentifier matches nothing, so the result of a
    // refused send can be passed here.
    if (std::erase_if(_pending, [id](const LocalNotification& n) { return n.id == id; }) > 0)
        save();
}

void StandInLocalNotifications::cancelAllNotifications() {
    if (_dueHandler) {
        // Read once, so all the reminders are judged against the same moment.
        const WallClock::LocalTime now = WallClock::now();
        // The loop runs over a sorted copy, so the handler may send or cancel without upsetting
        // it. Anything it schedules is still removed by the clear below.
        for (const LocalNotification& notification : pendingByFireTime())
            if (notification.fireTime <= now)
                _dueHandler(notification);
    }
    // Reminders not yet due go too, and without a handler the due ones are dropped unseen.
    _pending.clear();
    save();
}

std::vector<LocalNotification> StandInLocalNotifications::pendingByFireTime() const {
    std::vector<LocalNotification> sorted = _pending;
    // A plain sort could swap notifications with equal fire times; the stable one keeps them in
    // schedule order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LocalNotification& a, const LocalNotification& b) {
                         return a.fireTime < b.fireTime;
                     });
    return sorted;
}

} // namespace Engine

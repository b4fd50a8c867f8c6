/*
 * Answers `notifications` with the pending local notifications, earliest first. The list comes
 * from the running notification service if there is one and otherwise from the file in the data
 * folder, so the command also works before the reminders have started. It only reads and schedules
 * or cancels nothing itself.
 */
#include "app/script/NotificationsCommands.h"

#include "engagement/AndroidCenter.h"
#include "engagement/GameNotificationsManager.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/StandInLocalNotifications.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

// The live service's list; else the file's, unread files giving none.
std::vector<Engine::LocalNotification> pending() {
    // Each link may be absent: no manager yet, a platform centre of another kind, or a centre
    // without its service. Any of these falls through to the file.
    if (auto* manager = Oskel::GameNotificationsManager::instance())
        if (auto* android = dynamic_cast<Oskel::AndroidCenter*>(manager->platformCenter.get()))
            if (Engine::StandInLocalNotifications* service = android->service())
                return service->pendingByFireTime();
    std::vector<Engine::LocalNotification> read =
        Engine::StandInLocalNotifications::readPending(Engine::Application::persistentDataPath())
            .value_or(std::vector<Engine::LocalNotification>{});
    // The file's list is put in order here, while the service's list is returned as it comes. The
    // sort must be stable so that equal fire times keep the order in which they were read.
    std::stable_sort(read.begin(), read.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    return read;
}

std::string notifications(ScriptDriver&, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("notifications takes no arguments.");
    Engine::Json::Writer out;
    out.beginObject();
    out.key("scheduled");
    out.beginArray();
    for (const Engine::LocalNotification& notification : pending()) {
        out.beginObject();
        out.field("id", notification.id);
        out.field("channel", std::string_view(notification.channel));
        out.field("title", std::string_view(notification.title));
        out.field("text", std::string_view(notification.text));
        out.field("at", std::string_view(Engine::WallClock::format(notification.fireTime)));
        out.endObject();
    }
    out.endArray();
    out.endObject();
    return out.take();
}

} // namespace

void registerNotificationsCommands(ScriptDriver& driver) {
    driver.registerCommand("notifications", notifications);
}

} // namespace Cardora::App

/*
 * Passes reminders to the device's notification service and keeps the number it returns for each
 * reminder ID. Initialize() comes first, since it makes sure there is a service and registers the
 * channel that ScheduleNotification() names. Without a service, cancelling and scheduling do
 * nothing.
 */
#include "engagement/AndroidCenter.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

#include <chrono>
#include <utility>

namespace Oskel {

AndroidCenter::AndroidCenter(std::unique_ptr<Engine::StandInLocalNotifications> service)
    : service_(std::move(service)) {}

void AndroidCenter::Initialize() {
    // A service given to the constructor is kept; only a missing one is opened, so a second call
    // registers the channel again on the same service.
    if (!service_)
        service_ =
            Engine::StandInLocalNotifications::open(Engine::Application::persistentDataPath());
    Engine::LocalNotificationChannel channel;
    channel.id = std::string(channel_id);
    channel.name = std::string(ChannelName);
    channel.description = std::string(ChannelDescription);
    channel.importance = ChannelImportance;
    service_->registerChannel(channel);
}

void AndroidCenter::CancelAllNotifications() {
    if (service_)
        service_->cancelAllNotifications();
}

void AndroidCenter::ScheduleNotification(const std::string& ID, std::int64_t seconds,
                                         const std::string& title, const std::string& body) {
    if (!service_)
        return;
    // If "daily" was stored with number 7, notification 7 is cancelled before the new one is sent,
    // so one ID does not leave two reminders pending.
    if (auto earlier = ScheduledIDs.find(ID); earlier != ScheduledIDs.end()) {
        service_->cancelNotification(earlier->second);
        ScheduledIDs.erase(earlier);
    }
    const Engine::WallClock::LocalTime fireTime =
        Engine::WallClock::now() + std::chrono::seconds(seconds);
    ScheduledIDs[ID] = service_->sendNotification(title, body, fireTime, std::string(channel_id));
    if (Engine::Application::isDevelopmentBuild())
        Engine::Log::info("[OSKEL.DEBUG] Notificatión " + ID + " planificada para " +
                          Engine::WallClock::format(fireTime));
}

} // namespace Oskel

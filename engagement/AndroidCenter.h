#pragma once

// The Android PlatformCenter, on the device's local-notification service (here the stand-in
// of Engine::StandInLocalNotifications). Initialize registers the one channel the reminders
// use; ScheduledIDs remembers, for this run only, which device notification each reminder ID
// became, so scheduling an ID again cancels the earlier one first. Reminders of earlier runs
// go with the cancel-all, not through the map.

#include "engagement/PlatformCenter.h"
#include "platform/StandInLocalNotifications.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Oskel {

class AndroidCenter : public PlatformCenter {
public:
    static constexpr std::string_view channel_id = "comeback_channel_id";
    static constexpr std::string_view ChannelName = "Come Back Notifications Channel";
    static constexpr std::string_view ChannelDescription = "Come Back to Game notifications";
    // "default" on the platform's scale (none 0, low 2, default 3, high 4).
    static constexpr int ChannelImportance = 3;

    // Reminder ID → the device's notification identifier.
    std::map<std::string, int, std::less<>> ScheduledIDs;

    // Without a service, Initialize opens the one of the data folder.
    explicit AndroidCenter(std::unique_ptr<Engine::StandInLocalNotifications> service = nullptr);

    void Initialize() override;
    void CancelAllNotifications() override;
    void ScheduleNotification(const std::string& ID, std::int64_t seconds, const std::string& title,
                              const std::string& body) override;

    // The device's service; none before Initialize when none was given.
    Engine::StandInLocalNotifications* service() const { return service_.get(); }

private:
    std::unique_ptr<Engine::StandInLocalNotifications> service_;
};

} // namespace Oskel

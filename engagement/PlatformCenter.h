#pragma once

// What the come-back reminders need from the device, whatever the platform: get ready, drop
// every notification of the application, and schedule one to fire some seconds from now.

#include <cstdint>
#include <string>

namespace Oskel {

class PlatformCenter {
public:
    virtual ~PlatformCenter() = default;

    virtual void Initialize() = 0;
    virtual void CancelAllNotifications() = 0;
    // `ID` is the reminder's own name; scheduling one again replaces the earlier one.
    virtual void ScheduleNotification(const std::string& ID, std::int64_t seconds,
                                      const std::string& title, const std::string& body) = 0;
};

} // namespace Oskel

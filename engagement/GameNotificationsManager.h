#pragma once

// Hides the platform's notification service behind PlatformCenter. Initialize creates the
// Android center (the only one there is) and gets it ready; the other operations pass through
// to it and do nothing before Initialize. The first manager to wake is the live one
// (instance()); a later one destroys its own object.
//
// On this desktop the device service is a stand-in that cannot pop anything up while the game
// is closed, so reminders that came due meanwhile are handed over at the launch's cancel-all
// and shown as a NotificationToast.

#include "engagement/PlatformCenter.h"
#include "platform/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Oskel {

class GameNotificationsManager : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "GameNotificationsManager";

    std::unique_ptr<PlatformCenter> platformCenter;

    static GameNotificationsManager* instance();

    void Initialize();
    void CancelAllNotifications();
    void ScheduleNotification(const std::string& ID, std::int64_t seconds, const std::string& title,
                              const std::string& body);

    ~GameNotificationsManager() override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void leave();

    bool _duplicate = false;
};

} // namespace Oskel

#pragma once

// Come-back reminders. At every launch the manager clears every pending notification of the
// application and schedules the reminders of the settings (NotificationsSettings
// .ReminderNotifications) counted from now, so each one fires a fixed number of hours after
// the most recent launch: Hours × 3600 seconds, Hours × 5 in a development build so they can
// be watched. An empty Title means the product name. Titles and texts are scheduled in the
// player's language ("toast.reminder.<ID>.title" and ".text"), the settings' being the English;
// when the start-up's texts are still loading, the reminders are scheduled a frame later.
//
// A framework manager: it lives among the managers the start-up scene creates and finds the
// settings through the LogoSceneManager above it. Waking, it makes the
// "GameNotificationsManager" object beside its own and initializes it. The first manager to
// wake is the live one (instance()); a later one destroys its own object.

#include "framework/OskelSettings.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Oskel {

class NotificationsManager : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "Notifications";
    static constexpr std::int64_t SecondsPerHour = 3600;
    static constexpr std::int64_t DevelopmentSecondsPerHour = 5;

    // The settings asset; when none, taken at start from the LogoSceneManager above.
    std::shared_ptr<const OskelSettings> settings;

    static NotificationsManager* instance();

    // The delay of a reminder of `hours` hours in this build.
    static std::int64_t SecondsFor(int hours);

    ~NotificationsManager() override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void scheduleReminders();
    Engine::Routine scheduleAfterTextsLoad();
    void leave();

    bool _duplicate = false;
};

} // namespace Oskel

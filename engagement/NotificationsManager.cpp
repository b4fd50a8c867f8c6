/*
 * Turns the reminders in the settings into scheduled notifications, by way of the
 * GameNotificationsManager that awake() creates. start() cancels what is pending and then
 * schedules, either directly or through a coroutine. g_instance names the live manager, and both
 * onDestroy() and the destructor give it up through leave().
 */
#include "engagement/NotificationsManager.h"

#include "engagement/GameNotificationsManager.h"
#include "engagement/LocalizationManager.h"
#include "framework/LogoSceneManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/TextCatalog.h"

#include <string>

namespace Oskel {
namespace {

NotificationsManager* g_instance = nullptr;

} // namespace

NotificationsManager* NotificationsManager::instance() {
    return g_instance;
}

// For 24 hours this gives 86400 seconds, or 120 in a development build.
std::int64_t NotificationsManager::SecondsFor(int hours) {
    return static_cast<std::int64_t>(hours) *
           (Engine::Application::isDevelopmentBuild() ? DevelopmentSecondsPerHour : SecondsPerHour);
}

NotificationsManager::~NotificationsManager() {
    leave();
}

void NotificationsManager::awake() {
    if (g_instance && g_instance != this) {
        // Makes start() return if it still runs before the destroy is carried out; otherwise the
        // duplicate would cancel and reschedule everything.
        _duplicate = true;
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    g_instance = this;

    Engine::GameObject* object =
        gameObject().addChild(std::string(GameNotificationsManager::ObjectName));
    object->addComponent<GameNotificationsManager>();
    if (GameNotificationsManager* notifications = GameNotificationsManager::instance())
        notifications->Initialize();
}

void NotificationsManager::start() {
    if (_duplicate)
        return;
    if (!settings)
        if (auto* logo = getComponentInParent<LogoSceneManager>())
            settings = logo->sharedSettings();

    GameNotificationsManager* notifications = GameNotificationsManager::instance();
    if (!notifications)
        return;
    // Done before the settings are checked, so without reminder settings the old notifications are
    // still dropped and none replace them. It also keeps a reminder since removed from the
    // settings from firing.
    notifications->CancelAllNotifications();
    // The start-up's texts load as their manager starts, which may come after this one: the
    // reminders wait that frame so they are scheduled in the player's language.
    if (LocalizationManager* texts = LocalizationManager::instance(); texts && !texts->IsReady())
        startCoroutine(scheduleAfterTextsLoad());
    else
        scheduleReminders();
}

// Waits a single frame and does not ask IsReady() again.
Engine::Routine NotificationsManager::scheduleAfterTextsLoad() {
    co_await Engine::NextFrame{};
    // A table that could not load leaves the reminders in English rather than unscheduled.
    scheduleReminders();
}

void NotificationsManager::scheduleReminders() {
    GameNotificationsManager* notifications = GameNotificationsManager::instance();
    if (!notifications || !settings || !settings->notificationsSettings)
        return;
    // A reminder with ID "day1" looks up "toast.reminder.day1.title" and
    // "toast.reminder.day1.text", with the settings' own text as the fallback.
    for (const Notification& reminder : settings->notificationsSettings->ReminderNotifications) {
        // The settings' texts are the English; the product name is never translated.
        const std::string key = "toast.reminder." + reminder.ID;
        const std::string title = reminder.Title.empty()
                                      ? Engine::Application::productName()
                                      : Engine::TextCatalog::get(key + ".title", reminder.Title);
        notifications->ScheduleNotification(reminder.ID, SecondsFor(reminder.Hours), title,
                                            Engine::TextCatalog::get(key + ".text", reminder.Text));
    }
}

void NotificationsManager::onDestroy() {
    leave();
}

// The comparison keeps a duplicate's destruction from unregistering the live manager, and makes a
// second call harmless.
void NotificationsManager::leave() {
    if (g_instance == this)
        g_instance = nullptr;
}

} // namespace Oskel

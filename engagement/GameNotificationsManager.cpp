/*
 * Gives the game one place to schedule and cancel reminders, and passes the calls to a platform
 * center that Initialize() creates. Until then, and in a duplicate manager, those calls do
 * nothing. A reminder that falls due is shown as a toast.
 */
#include "engagement/GameNotificationsManager.h"

#include "engagement/AndroidCenter.h"
#include "engagement/NotificationToast.h"
#include "platform/GameObject.h"

namespace Oskel {
namespace {

GameNotificationsManager* g_instance = nullptr;

} // namespace

GameNotificationsManager* GameNotificationsManager::instance() {
    return g_instance;
}

GameNotificationsManager::~GameNotificationsManager() {
    leave();
}

void GameNotificationsManager::awake() {
    // The first manager to wake stays the shared one; a later one marks itself, so Initialize()
    // leaves it without a center even if its object lives on for a while.
    if (g_instance && g_instance != this) {
        _duplicate = true;
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    g_instance = this;
}

void GameNotificationsManager::onDestroy() {
    leave();
}

// Called from both onDestroy() and the destructor, so it must bear running twice; the comparison
// also keeps a duplicate from clearing the live pointer.
void GameNotificationsManager::leave() {
    if (g_instance == this)
        g_instance = nullptr;
}

void GameNotificationsManager::Initialize() {
    if (_duplicate)
        return;
    auto android = std::make_unique<AndroidCenter>();
    android->Initialize();
    if (Engine::StandInLocalNotifications* service = android->service())
        service->setDueHandler([](const Engine::LocalNotification& due) {
            if (NotificationToast* toast = NotificationToast::Ensure())
                toast->Show(due.title, due.text);
        });
    platformCenter = std::move(android);
}

void GameNotificationsManager::CancelAllNotifications() {
    if (platformCenter)
        platformCenter->CancelAllNotifications();
}

void GameNotificationsManager::ScheduleNotification(const std::string& ID, std::int64_t seconds,
                                                    const std::string& title,
                                                    const std::string& body) {
    if (platformCenter)
        platformCenter->ScheduleNotification(ID, seconds, title, body);
}

} // namespace Oskel

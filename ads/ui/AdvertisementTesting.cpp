/*
 * Each button press becomes one static call to AdvertisementManager, and the results of
 * interstitial and rewarded requests come back later through callbacks that hold a weak handle to
 * this component. Those results go to the debug log, not to the on-screen text. Resetting is the
 * one operation with several steps: the old manager is destroyed, a new one is created, asleep if
 * need be, and a coroutine wakes it after the old object has gone.
 */
#include "ads/ui/AdvertisementTesting.h"

#include "ads/AdvertisementManager.h"
#include "ads/ui/AdResultNames.h"
#include "framework/LogoSceneManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

#include <string_view>

namespace Oskel {
namespace {

// The start-up scene names the managers' object ManagersObjectName; scenes made as copies of a
// template may carry the copy's name instead.
constexpr std::string_view ManagersCopyName = "Managers(Clone)";

// The start-up name is tried first and the copy's name second. When neither is found the result is
// null, and the new manager becomes a root.
Engine::GameObject* findManagersObject(const Engine::Runtime& runtime) {
    if (Engine::GameObject* managers = runtime.findObject(LogoSceneManager::ManagersObjectName))
        return managers;
    return runtime.findObject(ManagersCopyName);
}

// Flips the object's own flag; an empty handle or a destroyed object is passed over.
void toggleActive(const Engine::Handle<Engine::GameObject>& object) {
    if (Engine::GameObject* o = object.get())
        o->setActive(!o->activeSelf());
}

} // namespace

void AdvertisementTesting::start() {
    UpdateLog("Log iniciado");
}

// The line break goes before the new text, so the first entry after an empty log, at the start or
// after ClearLog, stands on the second line.
void AdvertisementTesting::UpdateLog(const std::string& newLogText) {
    if (Engine::Text* text = LogText.get())
        text->setText(text->text() + "\n" + newLogText);
}

void AdvertisementTesting::ClearLog() {
    if (Engine::Text* text = LogText.get())
        text->setText("");
}

void AdvertisementTesting::ToggleButtonsVisibility() {
    toggleActive(ButtonContainer);
}

void AdvertisementTesting::ToggleLogVisibility() {
    toggleActive(LogContainer);
}

void AdvertisementTesting::TestInterstitial() {
    Engine::Log::info("AdvertisementTesting TestInterstitial");
    // The result may arrive after the panel has been destroyed; the handle is then empty and the
    // result is dropped.
    Engine::Handle<AdvertisementTesting> self(this);
    // Level 0: every press counts as one more request without a level.
    AdvertisementManager::ShowInterstitial(
        0,
        [self](AdResult result) {
            if (AdvertisementTesting* testing = self.get())
                testing->InterstitialCallback(result);
        },
        InterstitialKind::Any);
}

void AdvertisementTesting::InterstitialCallback(AdResult result) {
    Engine::Log::info("AdvertisementTesting InterstitialCallback Result : " +
                      std::string(ResultName(result)));
}

void AdvertisementTesting::TestRewarded() {
    Engine::Log::info("AdvertisementTesting TestRewarded");
    Engine::Handle<AdvertisementTesting> self(this);
    AdvertisementManager::ShowRewardedVideo(
        [self](AdResult result, const std::string& type, double amount) {
            if (AdvertisementTesting* testing = self.get())
                testing->RewardedCallback(result, type, amount);
        });
}

void AdvertisementTesting::RewardedCallback(AdResult result, const std::string& type,
                                            double amount) {
    Engine::Log::info(
        "AdvertisementTesting ShowRewardedVideo Result : " + std::string(ResultName(result)) +
        " // type : " + type + " // amount : " + AmountText(amount));
}

void AdvertisementTesting::TestShowBanner() {
    Engine::Log::info("AdvertisementTesting TestShowBanner");
    AdvertisementManager::ShowBanner();
}

void AdvertisementTesting::TestHideBanner() {
    Engine::Log::info("AdvertisementTesting TestHideBanner");
    AdvertisementManager::HideBanner();
}

// Makes the same call as the "Test screen 0" button and writes no log line of its own.
void AdvertisementTesting::TestAdvertisementManagerStatus() {
    AdvertisementManager::ShowAdvertisementTest(0);
}

void AdvertisementTesting::ResetAdvertisementManager() {
    Engine::Log::info("AdvertisementTesting Reset Advertisement Manager");
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return;
    // A handle, not a pointer, because it turns empty once the object is really gone; both the
    // check below and the coroutine depend on that. With no manager object it is empty from the
    // outset.
    Engine::Handle<Engine::GameObject> old = runtime->findObject(AdvertisementManager::ObjectName);
    Engine::GameObject::destroy(old.get());
    // Inside a frame the destroy is carried out at its end. A manager that woke before then
    // would find the old one still live and give way to it, so the new one waits, asleep.
    const bool oldStillThere = static_cast<bool>(old);
    // The setup function switches the object off before it adds the manager, as a component added
    // to an active object could wake at once. If the old object is already gone, the new one stays
    // active and needs no coroutine.
    Engine::GameObject* fresh = runtime->instantiate(
        [oldStillThere](Engine::GameObject& object) {
            if (oldStillThere)
                object.setActive(false);
            object.addComponent<AdvertisementManager>();
        },
        std::string(AdvertisementManager::ObjectName), findManagersObject(*runtime));
    if (fresh && oldStillThere)
        startCoroutine(wakeWhenGone(old, fresh));
}

// The handles are taken by value because the coroutine outlives the call that starts it, and
// references could dangle by the next frame.
Engine::Routine AdvertisementTesting::wakeWhenGone(Engine::Handle<Engine::GameObject> old,
                                                   Engine::Handle<Engine::GameObject> fresh) {
    // A plain loop: a waiting condition that holds the handles trips g++ 12's coroutines.
    while (old)
        co_await Engine::NextFrame{};
    // The new object may itself have been destroyed during the wait, so it is looked up again
    // before it is switched on.
    if (Engine::GameObject* object = fresh.get())
        object->setActive(true);
}

} // namespace Oskel

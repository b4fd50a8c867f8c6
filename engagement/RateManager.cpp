/*
 * Counts launches and play time, decides whether a rating prompt is due and runs it. start() loads
 * the counters from the preferences and may call TryToShowRate(), which asks makeDecision() and
 * then goes to launchForm() or requestReview(). The dialog's buttons lead to closeEvent() and, for
 * the rating one, rateEvent(). _gameTime and _showTime live in memory during the run and are
 * written at quit, so a decision is meaningful only after start() has loaded them.
 */
#include "engagement/RateManager.h"

#include "framework/ContentTemplates.h"
#include "framework/Dispatcher.h"
#include "framework/LogoSceneManager.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"

#include <algorithm>
#include <string>

namespace Oskel {
namespace {

RateManager* g_instance = nullptr;

void logReviewError(Engine::StandInReviewErrorCode code) {
    Engine::Log::error("Oskel:> RateManager Error " + std::string(Engine::ToString(code)));
}

} // namespace

RateManager* RateManager::instance() {
    return g_instance;
}

double RateManager::secondsSinceLaunch() {
    return Engine::Time::realtimeSinceStartup();
}

const RateSettings& RateManager::rateSettings() const {
    // Static because a reference to it is returned. It stands in when there is no settings asset
    // or the asset has no rate settings.
    static const RateSettings defaults;
    return settings && settings->rateSettings ? *settings->rateSettings : defaults;
}

// --- Class-wide operations ------------------------------------------------------------------

bool RateManager::TryToShowRate(RateCallback callback) {
    RateManager* self = instance();
    return self && self->tryToShowRate(std::move(callback));
}

void RateManager::ButtonRateAction(RateCallback callback) {
    RateManager* self = instance();
    if (!self)
        return;
    self->rateEvent();
    if (callback)
        callback(true);
}

// --- The check ------------------------------------------------------------------------------

bool RateManager::tryToShowRate(RateCallback callback) {
    if (!loadRateManager())
        return false;
    // Remembered before the decision, so a refused check still replaces the earlier callback.
    // closeEvent() is what calls it; the review flow does not.
    rateCallback = std::move(callback);
    if (!makeDecision())
        return false;
    if (rateSettings().isAmazonStore && Engine::DeviceApiLevel() <= LastApiLevelWithoutReview)
        launchForm();
    else
        startCoroutine(requestReview());
    // True means a prompt was started, not that one appeared: the dialog template may yield
    // nothing and the review request may fail.
    return true;
}

// With both triggers enabled both must agree; with one enabled it decides alone; with none the
// answer is no.
bool RateManager::makeDecision() {
    const bool development = Engine::Application::isDevelopmentBuild();
    if (Norvell::PlayerPrefs::GetInt(RatedKey, 0) >= 1 && !development)
        return false;
    const RateSettings& s = rateSettings();
    const double sinceLaunch = secondsSinceLaunch();
    bool timeTrigger = false;
    // _showTime is compared with total play, earlier runs included. With 1000 seconds played
    // before and a threshold of 1800, the trigger fires once this launch reaches 800 seconds.
    if (s.useFirstTrigger && _showTime <= _gameTime + sinceLaunch) {
        timeTrigger = true;
        const int interval = development ? s.debugTriggerInMinutes : s.intervalMinutes;
        // Moved even when the launch trigger then says no.
        _showTime = std::max(_showTime, sinceLaunch) + interval * 60.0;
    }
    // Stays true from the threshold on: with afterNumLaunches at 3, launches 3, 4, 5 and later
    // pass.
    const bool launchTrigger = s.useNumLaunches && numAppLaunch >= s.afterNumLaunches;
    if (s.useFirstTrigger && s.useNumLaunches)
        return timeTrigger && launchTrigger;
    if (s.useFirstTrigger)
        return timeTrigger;
    if (s.useNumLaunches)
        return launchTrigger;
    return false;
}

// --- The in-app review flow -----------------------------------------------------------------

Engine::Routine RateManager::requestReview() {
    if (!_reviewManager)
        _reviewManager = Engine::StandInStoreReview::ensure();
    Engine::StandInStoreReview* store = _reviewManager.get();
    if (!store)
        co_return;
    std::shared_ptr<const Engine::StandInReviewOperation> request = store->RequestReviewFlow();
    // The local shared_ptr lives in the coroutine's frame, so the operation and the captured
    // reference stay valid while it is suspended.
    co_await Engine::WaitUntil{[&request] { return request->isDone; }};
    // A result without info also ends the flow, even with NoError, because the launch needs that
    // info.
    if (request->error != Engine::StandInReviewErrorCode::NoError || !request->info) {
        logReviewError(request->error);
        co_return;
    }
    _playReviewInfo = request->info;

    // Looked up again because the service may have gone during the wait, leaving the handle empty.
    store = _reviewManager.get();
    if (!store)
        co_return;
    std::shared_ptr<const Engine::StandInReviewOperation> launch =
        store->LaunchReviewFlow(*_playReviewInfo);
    co_await Engine::WaitUntil{[&launch] { return launch->isDone; }};
    // Dropped whether or not the launch succeeded; each flow requests fresh info.
    _playReviewInfo.reset();
    if (launch->error != Engine::StandInReviewErrorCode::NoError)
        logReviewError(launch->error);
}

// --- The custom dialog ----------------------------------------------------------------------

void RateManager::launchForm() {
    rated = false;
    Engine::Runtime* runtime = Engine::Runtime::current();
    // The dialog is put under the start-up scene's manager object; without a runtime there is no
    // parent to pass.
    Engine::GameObject* parent =
        runtime ? runtime->findObject(LogoSceneManager::ObjectName) : nullptr;
    Engine::GameObject* shown = ContentTemplates::Instantiate(rateSettings().rateDialog, parent);
    if (!shown)
        return;
    // Kept as a handle so that closeEvent() can tell when the dialog is already gone.
    dialog = shown;

    if (Engine::GameObject* iconObject = shown->findInChildren(GameIconObjectName))
        if (auto* icon = iconObject->getComponent<Engine::Image>()) {
            icon->setPreserveAspect(true);
            // Without an icon path the image is switched off, so the template's own picture does
            // not show.
            if (settings && !settings->androidIcon.empty() && runtime)
                icon->setSprite(runtime->resources().loadSprite(settings->androidIcon));
            else
                icon->setEnabled(false);
        }

    // The dialog is not a child of this object and may outlive it, so the listeners hold a handle
    // and do nothing once the manager is gone.
    Engine::Handle<RateManager> self(this);
    for (Engine::Button* button : shown->getComponentsInChildren<Engine::Button>(true)) {
        const bool rates = button->gameObject().compareTag(RateButtonTag);
        button->onClick().addListener([self, rates] {
            RateManager* manager = self.get();
            if (!manager)
                return;
            // Every button closes the dialog, and the one tagged RATE then rates as well. The
            // callback therefore hears false before the rate action runs.
            manager->closeEvent();
            if (rates)
                manager->rateEvent();
        });
    }
    MessageManager::main().PostNotification(TrackShowRatePopupMessageID);
}

void RateManager::closeEvent() {
    // Called before the destroy, so the dialog is still there while the callback runs.
    if (rateCallback)
        rateCallback(false);
    if (Engine::GameObject* shown = dialog.get())
        Engine::GameObject::destroy(shown);
    dialog.reset();
}

std::string_view RateManager::storeAddress() const {
    const RateSettings& s = rateSettings();
    // The platform is checked first, so on iOS the Amazon flag has no effect.
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer)
        return s.rateIOSURL;
    return s.isAmazonStore ? s.rateAmazonURL : s.rateGooglePlayURL;
}

void RateManager::rateEvent() {
    rated = true;
    // Stored without waiting to learn whether the page opens. From then on makeDecision() refuses
    // in builds other than development ones.
    Norvell::PlayerPrefs::SetInt(RatedKey, 1);
    Engine::UrlOpener::open(std::string(storeAddress()));
    MessageManager::main().PostNotification(TrackRateMessageID);
}

// --- Lifecycle ------------------------------------------------------------------------------

void RateManager::awake() {
    if (g_instance && g_instance != this) {
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    g_instance = this;
    // start() and the pause and quit handlers check this, so a duplicate waiting to be destroyed
    // neither counts a launch nor writes play time.
    _isInstance = true;
}

void RateManager::start() {
    if (!_isInstance)
        return;
    if (!settings)
        if (auto* logo = getComponentInParent<LogoSceneManager>())
            settings = logo->sharedSettings();
    // Returns before the counter is touched, so launches with rating switched off are not counted.
    if (!loadRateManager()) {
        gameObject().setActive(false);
        return;
    }
    const RateSettings& s = rateSettings();
    const bool development = Engine::Application::isDevelopmentBuild();
    _gameTime = Norvell::PlayerPrefs::GetFloat(GameTimeKey, 0.0f);
    // Settings are in minutes, the threshold in seconds: 10 minutes are stored as 600.
    const int firstMinutes = development ? s.debugTriggerInMinutes : s.firstTriggerInMinutes;
    // Reading with a default stores it: the first launch writes the first threshold.
    _showTime = Norvell::PlayerPrefs::GetFloat(ShowTimeKey, static_cast<float>(firstMinutes * 60));
    // The cross-promotion of this build promotes nothing and needs no start-up.
    numAppLaunch = Norvell::PlayerPrefs::GetInt(NumAppLaunchKey, 0) + 1;
    // Counted before the check below, so the launch trigger includes this launch; the very first
    // one gives 1.
    Norvell::PlayerPrefs::SetInt(NumAppLaunchKey, numAppLaunch);
    Engine::Log::info("Oskel.RateManager App Launch : " + std::to_string(numAppLaunch));
    // Comes last because the decision reads the times and the launch count set above.
    if (s.launchAtStartup)
        TryToShowRate(nullptr);
}

void RateManager::onDestroy() {
    if (g_instance == this)
        g_instance = nullptr;
    _isInstance = false;
}

RateManager::~RateManager() {
    // Also when the object goes without its destroy being carried out (a runtime torn down).
    if (g_instance == this)
        g_instance = nullptr;
}

// Flushes on pausing and resuming alike. The play time of this run is not added here.
void RateManager::onApplicationPause(bool /*paused*/) {
    if (_isInstance)
        Dispatcher::InvokeAsync([] { Norvell::PlayerPrefs::Flush(); });
}

void RateManager::onApplicationQuit() {
    if (!_isInstance)
        return;
    // With 1000 seconds from earlier runs and 300 in this one, 1300 is written for the next
    // start().
    const double gameTime = _gameTime + secondsSinceLaunch();
    const double showTime = _showTime;
    // The values are captured as copies, so the task does not depend on the manager still existing
    // when it runs.
    Dispatcher::InvokeAsync([gameTime, showTime] {
        Norvell::PlayerPrefs::SetFloat(GameTimeKey, static_cast<float>(gameTime));
        Norvell::PlayerPrefs::SetFloat(ShowTimeKey, static_cast<float>(showTime));
        Norvell::PlayerPrefs::Flush();
    });
}

} // namespace Oskel

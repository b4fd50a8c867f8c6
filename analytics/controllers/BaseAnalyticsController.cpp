/*
 * Ties a controller to the analytics manager and reduces the framework's operations to named
 * events. The engine callbacks put the controller on the manager's list, start its service and
 * take it off again, while the settings found above the object decide through Order whether the
 * provider may run. The Track defaults build a name and pass it without parameters to the virtual
 * TrackEvent, so a subclass that overrides just that method still receives them. Ad views take a
 * separate path and do not pass through TrackEvent.
 */
#include "analytics/controllers/BaseAnalyticsController.h"

#include "analytics/AnalyticsManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>

namespace Oskel {

const OskelSettings* BaseAnalyticsController::settings() const {
    const auto* manager = getComponentInParent<AnalyticsManager>();
    return manager ? manager->settings.get() : nullptr;
}

// A missing manager or missing settings gives -1 just as an unlisted provider does, so callers
// cannot tell these cases apart. With the list Kochava, Singular, the Singular controller gets 1
// and the Facebook controller -1.
int BaseAnalyticsController::Order() const {
    const OskelSettings* current = settings();
    if (!current)
        return -1;
    const auto& providers = current->analyticsProviders;
    auto found = std::find(providers.begin(), providers.end(), provider());
    return found == providers.end() ? -1 : static_cast<int>(found - providers.begin());
}

bool BaseAnalyticsController::PassesOrderCheck() {
    if (Order() >= 0)
        return true;
    // This deactivates the whole object, not just this component, so whatever else sits on it goes
    // inactive too. An Init with more work to do must return when the answer is false.
    gameObject().setActive(false);
    return false;
}

void BaseAnalyticsController::awake() {
    if (AnalyticsManager* manager = AnalyticsManager::Instance())
        manager->RegisterAnalyticsController(this);
}

void BaseAnalyticsController::start() {
    // Init is virtual, so this runs the subclass's setup. Registration has already happened in
    // awake, which means the manager can hold a controller whose service is not set up yet.
    if (initializesOnStart())
        Init();
}

void BaseAnalyticsController::onDestroy() {
    // A null manager is accepted, since there is then no list to leave. Subclasses that override
    // onDestroy have to call this one, or the manager would keep a pointer to a destroyed
    // controller.
    if (AnalyticsManager* manager = AnalyticsManager::Instance())
        manager->UnregisterAnalyticsController(this);
}

std::string BaseAnalyticsController::EventName(std::string_view prefix, std::string_view name) {
    std::string text(prefix);
    text += '_';
    text += name;
    // The replacement starts behind the prefix, so a space within the prefix itself would stay.
    // "Show" and "Main Menu" first become "Show_Main Menu" and then "Show_Main_Menu".
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(), ' ', '_');
    return text;
}

std::string BaseAnalyticsController::EventName(std::string_view prefix, int number) {
    return std::string(prefix) + "_" + std::to_string(number);
}

void BaseAnalyticsController::TrackScreen(const std::string& screenName) {
    TrackEvent(EventName(Event::Show, screenName), std::nullopt);
}

void BaseAnalyticsController::TrackLogin(const std::string& socialNetwork) {
    TrackEvent(EventName(Event::Login, socialNetwork), std::nullopt);
}

// The amount does not reach the event; a controller that needs it has to override this method.
void BaseAnalyticsController::TrackInvite(int /*amount*/, const std::string& socialNetwork) {
    TrackEvent(EventName(Event::Invite, socialNetwork), std::nullopt);
}

void BaseAnalyticsController::TrackShare(const std::string& socialNetwork) {
    TrackEvent(EventName(Event::Share, socialNetwork), std::nullopt);
}

void BaseAnalyticsController::TrackLevelProgression(int /*currentLevel*/) {
    TrackEvent(std::string(Event::LevelCompleted), std::nullopt);
}

void BaseAnalyticsController::TrackMovesAdded() {
    TrackEvent(std::string(Event::AddMoves), std::nullopt);
}

void BaseAnalyticsController::TrackObtainedCoins(const std::string& /*origin*/, int /*coins*/) {
    TrackEvent(std::string(Event::CoinsAdded), std::nullopt);
}

void BaseAnalyticsController::TrackRate(const std::string& /*origin*/) {
    TrackEvent(std::string(Event::Rated), std::nullopt);
}

void BaseAnalyticsController::TrackShowRatePopup(const std::string& /*origin*/) {
    TrackEvent(std::string(Event::RateShown), std::nullopt);
}

// The number becomes part of the name, so each count is an event of its own: 3 gives
// "Interstitial_3".
void BaseAnalyticsController::TrackInterstitial(int numAds) {
    TrackEvent(EventName(Event::Interstitial, numAds), std::nullopt);
}

void BaseAnalyticsController::TrackRewardedVideo(int numAds) {
    TrackEvent(EventName(Event::VideoReward, numAds), std::nullopt);
}

// Fallback for controllers without a TrackEvent of their own. The event is dropped and the log
// line names the class but not the event.
void BaseAnalyticsController::TrackEvent(const std::string& /*eventName*/,
                                         const std::optional<AnalyticsParams>& /*eventParams*/) {
    Engine::Log::info("[Oskel] TrackEvent not implemented in " + std::string(className()));
}

void BaseAnalyticsController::TrackAdView4LTV(const std::string& /*networkName*/,
                                              const std::string& /*adType*/,
                                              const std::string& /*placement*/,
                                              const std::optional<std::string>& /*size*/) {
    Engine::Log::info("[Oskel] TrackAdView4LTV not implemented in " + std::string(className()));
}

} // namespace Oskel

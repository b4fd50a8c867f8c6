/*
 * Sets up the Singular SDK on a child object and sends it the framework's events as names with key
 * and value pairs. Init creates the object once, applies consent and user ID, activates it and
 * then initializes the SDK; a repeated Init reuses it. The Track overrides choose names and
 * parameters and meet in TrackEvent, which drops events while there is no SDK. Destroying the
 * controller also destroys the child object.
 */
#include "analytics/controllers/SingularAnalyticsController.h"

#include "analytics/controllers/AnalyticsUserId.h"
#include "engagement/GDPRManager.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/StandInAnalytics.h"

namespace Oskel {
namespace {

// The SDK takes key and value pairs; the map hands them over in its order.
Engine::StandInParams keyValuePairs(const std::optional<AnalyticsParams>& params) {
    Engine::StandInParams pairs;
    // An absent map gives the same empty list as an empty one, so the SDK call needs no separate
    // case.
    if (!params)
        return pairs;
    // A named key, not a structured binding: clang 14 (the fuzz build) cannot capture one.
    for (const auto& entry : *params) {
        const std::string& key = entry.first;
        // The visitor passes each value on in its own type, so a number is not turned into text on
        // the way.
        std::visit([&pairs, &key](const auto& v) { pairs.emplace_back(key, v); }, entry.second);
    }
    return pairs;
}

} // namespace

void SingularAnalyticsController::Init() {
    // The order check comes first on purpose: it also switches off the object of an unlisted
    // provider inside the editor, where the SDK is never created.
    if (!PassesOrderCheck() || Engine::Application::isEditor())
        return;
    const OskelSettings* current = settings();
    // Key and secret are read only when the SDK object is created; a later Init does not pick up
    // changed ones but does refresh consent and user ID.
    if (!_sdk) {
        Engine::GameObject* object = gameObject().addChild(SdkObjectName);
        // The object stays inactive until key, consent and user ID are set, so the SDK does not
        // become active half configured.
        object->setActive(false);
        Engine::StandInSingularSdk* sdk = object->addComponent<Engine::StandInSingularSdk>();
        // Init makes the initialize call itself, after the configuration below.
        sdk->initializeOnAwake = false;
        if (current && current->analyticsSettings) {
            sdk->apiKey = current->analyticsSettings->SingularAPIKey;
            sdk->apiSecret = current->analyticsSettings->SingularAPISecret;
        }
        _sdk = sdk;
    }
    Engine::StandInSingularSdk& sdk = *_sdk;
    const bool consent = GDPRManager::IsAnalyticsConsent();
    // The flag is the reverse of the consent: without consent sharing is limited and no opt-in is
    // sent, with consent the limit is lifted and the opt-in follows.
    sdk.limitDataSharing(!consent);
    if (consent)
        sdk.trackingOptIn();
    sdk.setCustomUserId(StoredOrNewUserId());
    sdk.gameObject().setActive(true);
    // Lowered again for a repeated Init, so IsInitialized answers false until the call has
    // returned.
    _initialized = false;
    sdk.initialize();
    _initialized = true;
}

void SingularAnalyticsController::onDestroy() {
    // The object was created by Init for the SDK alone, so it is removed as a whole and not just
    // the component.
    if (_sdk)
        Engine::GameObject::destroy(&_sdk->gameObject());
    BaseAnalyticsController::onDestroy();
}

void SingularAnalyticsController::TrackScreen(const std::string& screenName) {
    TrackEvent(std::string(Event::Show), AnalyticsParams{{"screenName", screenName}});
}

void SingularAnalyticsController::TrackLevelProgression(int currentLevel) {
    // Level 7 gives "Level_Completed" with currentLevel 7, so the level is a parameter and the
    // event name stays the same for all levels.
    TrackEvent(std::string(Event::LevelCompleted),
               AnalyticsParams{{"currentLevel", std::int64_t{currentLevel}}});
}

void SingularAnalyticsController::TrackMovesAdded() {
    TrackEvent(std::string(Event::AddMoves), std::nullopt);
}

void SingularAnalyticsController::TrackObtainedCoins(const std::string& origin, int coins) {
    TrackEvent(std::string(Event::CoinsAdded),
               AnalyticsParams{{"origin", origin}, {"coins", std::int64_t{coins}}});
}

void SingularAnalyticsController::TrackRate(const std::string& origin) {
    TrackEvent(std::string(Event::Rated), AnalyticsParams{{"origin", origin}});
}

void SingularAnalyticsController::TrackShowRatePopup(const std::string& /*origin*/) {
    TrackEvent("Rate_Popup", std::nullopt);
}

// The count is part of the name and no parameter is sent: 2 gives "Ads_Interstitial_2".
void SingularAnalyticsController::TrackInterstitial(int numAds) {
    TrackEvent("Ads_Interstitial_" + std::to_string(numAds), std::nullopt);
}

void SingularAnalyticsController::TrackRewardedVideo(int numAds) {
    TrackEvent("Ads_Rewarded_" + std::to_string(numAds), std::nullopt);
}

void SingularAnalyticsController::TrackEvent(const std::string& eventName,
                                             const std::optional<AnalyticsParams>& eventParams) {
    // Without Init (or inside the editor) there is no SDK to take the event.
    if (_sdk)
        _sdk->event(eventName, keyValuePairs(eventParams));
}

} // namespace Oskel

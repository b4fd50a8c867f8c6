/*
 * Turns the framework's operations into this controller's own event names and parameters, all of
 * which end in an empty TrackEvent. Unlike the base defaults, details such as the screen name or
 * the coin origin travel as parameters and are not built into the name. Invites, level progression
 * and ratings are overridden with empty bodies and produce no event at all.
 */
#include "analytics/controllers/FacebookAnalyticsController.h"

namespace Oskel {

void FacebookAnalyticsController::Init() {
    // The answer is not needed because nothing follows; the call matters for switching off the
    // object of an unlisted provider. _initialized stays false.
    PassesOrderCheck();
}

// Screen "Shop" gives the event "Show" with screenName "Shop", where the base default would give
// "Show_Shop".
void FacebookAnalyticsController::TrackScreen(const std::string& screenName) {
    TrackEvent(std::string(Event::Show), AnalyticsParams{{"screenName", screenName}});
}

void FacebookAnalyticsController::TrackLogin(const std::string& /*socialNetwork*/) {
    TrackEvent(std::string(Event::Login), std::nullopt);
}

void FacebookAnalyticsController::TrackInvite(int /*amount*/,
                                              const std::string& /*socialNetwork*/) {}

void FacebookAnalyticsController::TrackShare(const std::string& /*socialNetwork*/) {
    TrackEvent(std::string(Event::Share), std::nullopt);
}

void FacebookAnalyticsController::TrackLevelProgression(int /*currentLevel*/) {}

void FacebookAnalyticsController::TrackMovesAdded() {
    TrackEvent(std::string(Event::AddMoves), std::nullopt);
}

void FacebookAnalyticsController::TrackObtainedCoins(const std::string& origin, int coins) {
    // The braces widen the int to the 64-bit integer type explicitly, so the value does not depend
    // on an implicit conversion into the parameter type.
    TrackEvent(std::string(Event::CoinsAdded),
               AnalyticsParams{{"origin", origin}, {"coins", std::int64_t{coins}}});
}

void FacebookAnalyticsController::TrackRate(const std::string& /*origin*/) {}

void FacebookAnalyticsController::TrackShowRatePopup(const std::string& /*origin*/) {
    TrackEvent("Rate_Popup", std::nullopt);
}

void FacebookAnalyticsController::TrackInterstitial(int numAds) {
    // A count of 2 gives "Ads_Interstitial_2", where the base default would give "Interstitial_2".
    TrackEvent("Ads_Interstitial_" + std::to_string(numAds), std::nullopt);
}

void FacebookAnalyticsController::TrackRewardedVideo(int numAds) {
    TrackEvent("Ads_Rewarded_" + std::to_string(numAds), std::nullopt);
}

void FacebookAnalyticsController::TrackEvent(const std::string& /*eventName*/,
                                             const std::optional<AnalyticsParams>& /*params*/) {
    // This build has no connection to the service.
}

} // namespace Oskel

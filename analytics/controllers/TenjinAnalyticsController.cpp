/*
 * Checks the provider's place in the settings and otherwise discards events. Login, invite and
 * share keep the base defaults, whose names end in the empty TrackEvent here, while ad views still
 * write the base log line.
 */
#include "analytics/controllers/TenjinAnalyticsController.h"

namespace Oskel {

void TenjinAnalyticsController::Init() {
    PassesOrderCheck();
}

// Overridden empty so that the base log line is not written for events that arrive here.
void TenjinAnalyticsController::TrackEvent(const std::string& /*eventName*/,
                                           const std::optional<AnalyticsParams>& /*params*/) {}
void TenjinAnalyticsController::TrackScreen(const std::string& /*screenName*/) {}
void TenjinAnalyticsController::TrackLevelProgression(int /*currentLevel*/) {}
void TenjinAnalyticsController::TrackMovesAdded() {}
void TenjinAnalyticsController::TrackObtainedCoins(const std::string& /*origin*/, int /*coins*/) {}
void TenjinAnalyticsController::TrackRate(const std::string& /*origin*/) {}
void TenjinAnalyticsController::TrackShowRatePopup(const std::string& /*origin*/) {}
void TenjinAnalyticsController::TrackInterstitial(int /*numAds*/) {}
void TenjinAnalyticsController::TrackRewardedVideo(int /*numAds*/) {}

} // namespace Oskel

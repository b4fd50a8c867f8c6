/*
 * Limits the controller's setup to the order check and overrides level progression and ad views
 * with empty bodies, which keeps them out of the log as well.
 */
#include "analytics/controllers/KochavaAnalyticsController.h"

namespace Oskel {

void KochavaAnalyticsController::Init() {
    PassesOrderCheck();
}

void KochavaAnalyticsController::TrackLevelProgression(int /*currentLevel*/) {}

void KochavaAnalyticsController::TrackAdView4LTV(const std::string& /*networkName*/,
                                                 const std::string& /*adType*/,
                                                 const std::string& /*placement*/,
                                                 const std::optional<std::string>& /*size*/) {}

Engine::Routine KochavaAnalyticsController::TrackKochava() {
    // The co_await makes this function a coroutine, which is why it has no return statement.
    co_await Engine::NextFrame{};
}

} // namespace Oskel

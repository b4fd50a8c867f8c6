/*
 * Declares a controller that replaces the base event defaults one by one, so that its operations
 * either reach its own TrackEvent or do nothing. Ad views are the exception: TrackAdView4LTV is
 * not overridden and still writes the base log line.
 */
#pragma once

// Facebook: names its events but reaches no service, since its TrackEvent sends nothing.

#include "analytics/controllers/BaseAnalyticsController.h"

namespace Oskel {

class FacebookAnalyticsController : public BaseAnalyticsController {
public:
    AnalyticsProviders provider() const override { return AnalyticsProviders::Facebook; }
    std::string_view className() const override { return "FacebookAnalyticsController"; }

    // Runs from the base start in the first frame, since initializesOnStart keeps its default.
    void Init() override;

    void TrackScreen(const std::string& screenName) override;
    void TrackLogin(const std::string& socialNetwork) override;
    void TrackInvite(int amount, const std::string& socialNetwork) override;
    void TrackShare(const std::string& socialNetwork) override;
    void TrackLevelProgression(int currentLevel) override;
    void TrackMovesAdded() override;
    void TrackObtainedCoins(const std::string& origin, int coins) override;
    void TrackRate(const std::string& origin) override;
    void TrackShowRatePopup(const std::string& origin) override;
    void TrackInterstitial(int numAds) override;
    void TrackRewardedVideo(int numAds) override;
    // The overrides above that name an event call this method, so a connection to the service
    // would need to be made here alone.
    void TrackEvent(const std::string& eventName,
                    const std::optional<AnalyticsParams>& eventParams) override;

    // The service's callbacks.
    void OnInitComplete() {}
    void OnHideUnity(bool /*isGameShown*/) {}
};

} // namespace Oskel

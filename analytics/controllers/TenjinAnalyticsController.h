#pragma once

// Tenjin: reaches no service. Logins, invites and shares take the base names and end in its
// empty TrackEvent; the other events send nothing.

#include "analytics/controllers/BaseAnalyticsController.h"

namespace Oskel {

class TenjinAnalyticsController : public BaseAnalyticsController {
public:
    AnalyticsProviders provider() const override { return AnalyticsProviders::Tenjin; }
    std::string_view className() const override { return "TenjinAnalyticsController"; }

    // The service's key; no operation uses it, and a build that connects the service supplies
    // it from its settings rather than from code.
    std::string API_KEY;

    void Init() override;
    void TenjinConnect() {}

    void TrackEvent(const std::string& eventName,
                    const std::optional<AnalyticsParams>& eventParams) override;
    void TrackScreen(const std::string& screenName) override;
    void TrackLevelProgression(int currentLevel) override;
    void TrackMovesAdded() override;
    void TrackObtainedCoins(const std::string& origin, int coins) override;
    void TrackRate(const std::string& origin) override;
    void TrackShowRatePopup(const std::string& origin) override;
    void TrackInterstitial(int numAds) override;
    void TrackRewardedVideo(int numAds) override;

protected:
    void onApplicationPause(bool /*paused*/) override {}
};

} // namespace Oskel

#pragma once

// Singular: the attribution service. Init sets up the SDK on an object of its own with the
// account key and secret of the settings asset, the consent answer and the user ID; events go
// to the SDK's custom-event call. Ad revenue reaches the service from the IronSource ad
// adapter instead, so ad views are only the base log line.

#include "analytics/controllers/BaseAnalyticsController.h"
#include "platform/Handle.h"

namespace Engine {
class StandInSingularSdk;
}

namespace Oskel {

class SingularAnalyticsController : public BaseAnalyticsController {
public:
    static constexpr const char* SdkObjectName = "SingularSDKObject";

    AnalyticsProviders provider() const override { return AnalyticsProviders::Singular; }
    std::string_view className() const override { return "SingularAnalyticsController"; }

    void Init() override;

    void TrackScreen(const std::string& screenName) override;
    void TrackLevelProgression(int currentLevel) override;
    void TrackMovesAdded() override;
    void TrackObtainedCoins(const std::string& origin, int coins) override;
    void TrackRate(const std::string& origin) override;
    void TrackShowRatePopup(const std::string& origin) override;
    void TrackInterstitial(int numAds) override;
    void TrackRewardedVideo(int numAds) override;
    void TrackEvent(const std::string& eventName,
                    const std::optional<AnalyticsParams>& eventParams) override;

    // The SDK this controller set up; none before Init and inside the editor.
    Engine::StandInSingularSdk* sdk() const { return _sdk.get(); }

protected:
    void onDestroy() override;

private:
    Engine::Handle<Engine::StandInSingularSdk> _sdk;
};

} // namespace Oskel

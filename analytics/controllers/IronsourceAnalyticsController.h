#pragma once

// IronSource analytics: the ad network's analytics service. Init passes the consent answer, the
// user ID and the app's resource names to the SDK and forwards each ad impression of the ads
// SDK as impression data; level progression, obtained coins and every other event arrive as
// progress, resource and custom-activity records.

#include "analytics/controllers/BaseAnalyticsController.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <functional>

namespace Engine {
class StandInAdNetwork;
struct StandInImpression;
} // namespace Engine

namespace Oskel {

class IronsourceAnalyticsController : public BaseAnalyticsController {
public:
    AnalyticsProviders provider() const override { return AnalyticsProviders::Ironsource; }
    std::string_view className() const override { return "IronsourceAnalyticsController"; }

    void Init() override;

    void TrackLevelProgression(int currentLevel) override;
    void TrackObtainedCoins(const std::string& origin, int coins) override;
    void TrackEvent(const std::string& eventName,
                    const std::optional<AnalyticsParams>& eventParams) override;

    // "|a|b|" for the values a and b in the map's order; none for an empty or absent map.
    static std::optional<std::string> Attribute(const std::optional<AnalyticsParams>& params);
    // The impression's full data, as the ads SDK hands it over.
    static std::string ImpressionDataText(const Engine::StandInImpression& impression);

protected:
    void onDestroy() override;

private:
    void subscribeToImpressions();
    void unsubscribeFromImpressions();

    Engine::Handle<Engine::StandInAdNetwork> _network;
    Engine::ListenerId _impressionListener = 0;
};

} // namespace Oskel

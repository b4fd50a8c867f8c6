#pragma once

// The contract every analytics controller offers the analytics manager, in the order the
// manager knows it. Each controller wraps one analytics or attribution service and turns these
// calls into that service's own event names and parameters.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Oskel {

// One parameter value of an analytics event.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class IAnalyticsController {
public:
    virtual ~IAnalyticsController() = default;

    virtual void TrackScreen(const std::string& screenName) = 0;
    virtual void TrackLogin(const std::string& socialNetwork) = 0;
    virtual void TrackInvite(int amount, const std::string& socialNetwork) = 0;
    virtual void TrackShare(const std::string& socialNetwork) = 0;
    virtual void TrackLevelProgression(int currentLevel) = 0;
    virtual void TrackMovesAdded() = 0;
    virtual void TrackObtainedCoins(const std::string& origin, int coins) = 0;
    virtual void TrackRate(const std::string& origin) = 0;
    virtual void TrackShowRatePopup(const std::string& origin) = 0;
    // `numAds` is the milestone reached.
    virtual void TrackInterstitial(int numAds) = 0;
    virtual void TrackRewardedVideo(int numAds) = 0;
    virtual void TrackEvent(const std::string& eventName,
                            const std::optional<AnalyticsParams>& eventParams) = 0;
    virtual void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                                 const std::string& placement,
                                 const std::optional<std::string>& size) = 0;
    virtual bool IsInitialized() const = 0;
};

} // namespace Oskel

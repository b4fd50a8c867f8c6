#pragma once

// What every analytics controller shares: its provider, the settings of the analytics manager
// above it, its Order in the settings' provider list, the framework's event-name vocabulary,
// and defaults that turn each operation into an event name handed to the controller's own
// TrackEvent. A controller registers with the manager when it is created and leaves the
// manager's list when it is destroyed; in its first frame it initializes its service.

#include "analytics/IAnalyticsController.h"
#include "framework/OskelSettings.h"
#include "framework/ProviderTypes.h"
#include "platform/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Oskel {

class BaseAnalyticsController : public Engine::Component, public IAnalyticsController {
public:
    // The framework's event names.
    struct Event {
        static constexpr std::string_view Show = "Show";
        static constexpr std::string_view Login = "Login";
        static constexpr std::string_view Invite = "Invitation";
        static constexpr std::string_view Share = "Share";
        static constexpr std::string_view LevelCompleted = "Level_Completed";
        static constexpr std::string_view AddMoves = "Moves_Added";
        static constexpr std::string_view RateShown = "Rate_Shown";
        static constexpr std::string_view RateDeclined = "Rate_Declined";
        static constexpr std::string_view Rated = "Rated";
        static constexpr std::string_view VideoReward = "Video_Reward";
        static constexpr std::string_view Interstitial = "Interstitial";
        static constexpr std::string_view CoinsAdded = "Coins_Added";
    };

    virtual AnalyticsProviders provider() const = 0;
    // The class name, as the log lines give it.
    virtual std::string_view className() const = 0;

    // The settings of the AnalyticsManager on this object or above; none without one.
    const OskelSettings* settings() const;
    // The first position of this provider in the settings' list; -1 when absent.
    int Order() const;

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
    void TrackEvent(const std::string& eventName,
                    const std::optional<AnalyticsParams>& eventParams) override;
    bool IsInitialized() const override { return _initialized; }
    void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                         const std::string& placement,
                         const std::optional<std::string>& size) override;
    virtual void Init() {}

    // `prefix` + "_" + `name` with every space of the name replaced by "_".
    static std::string EventName(std::string_view prefix, std::string_view name);
    static std::string EventName(std::string_view prefix, int number);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Whether the controller initializes itself in its first frame (all but Firebase).
    virtual bool initializesOnStart() const { return true; }
    // The Order check that opens every Init: an unlisted provider switches off the object it
    // sits on and answers false.
    bool PassesOrderCheck();

    bool _initialized = false;
};

} // namespace Oskel

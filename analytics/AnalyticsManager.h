#pragma once

// Turns the game's and the framework's events into analytics events and fans each one out to
// every registered controller (one per analytics service, components on this manager's own
// object). Besides forwarding it owns four rules: the settings switches that decide which event
// kinds are sent, milestone counting of watched interstitials and rewarded videos, day-N
// retention events, and a consent watch that creates or removes the controllers as the
// player's analytics consent changes.
//
// The public operations are class-wide: they act on the one live instance and do nothing when
// there is none. Events also arrive as bus messages (the *MessageID constants).

#include "analytics/IAnalyticsController.h"
#include "framework/Message.h"
#include "framework/MessageObserver.h"
#include "framework/OskelSettings.h"
#include "platform/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Oskel {

class AnalyticsManager : public Engine::Component {
public:
    enum class CrossPromoEvent { NotAvailable = 0, Shown = 1, Downloaded = 2 };

    // The object it lives on among the framework managers of the start-up scene.
    static constexpr std::string_view ObjectName = "Analytics";

    static constexpr std::string_view TrackBaseMessageID = "AnalyticsManager.TrackBase";
    static constexpr std::string_view TrackScreenMessageID = "AnalyticsManager.TrackScreen";
    static constexpr std::string_view TrackLoginMessageID = "AnalyticsManager.TrackLogin";
    static constexpr std::string_view TrackShareMessageID = "AnalyticsManager.TrackShare";
    static constexpr std::string_view TrackInviteMessageID = "AnalyticsManager.TrackInvite";
    static constexpr std::string_view TrackRateMessageID = "AnalyticsManager.TrackRate";
    static constexpr std::string_view TrackShowRatePopupMessageID =
        "AnalyticsManager.TrackShowRatePopup";
    static constexpr std::string_view TrackLevelProgressionMessageID =
        "AnalyticsManager.TrackLevelProgression";
    static constexpr std::string_view TrackMovesAddedMessageID = "AnalyticsManager.TrackMovesAdded";
    static constexpr std::string_view TrackObtainedCoinsMessageID =
        "AnalyticsManager.TrackObtainedCoins";
    static constexpr std::string_view TrackInterstitialMessageID =
        "AnalyticsManager.TrackInterstitial";
    static constexpr std::string_view TrackRewardedVideoMessageID =
        "AnalyticsManager.TrackRewardedVideo";

    // Framework preferences keys.
    static constexpr std::string_view InterstitialsCountKey = "Analyticas_Kobu_Interstitials";
    static constexpr std::string_view RewardedCountKey = "Analyticas_Kobu_Rewarded";
    static constexpr std::string_view FirstStartRetentionKey = "FirstStartRetention";
    // Followed by the day in decimal, e.g. "RetentionDay7".
    static constexpr std::string_view RetentionDayKeyPrefix = "RetentionDay";

    static constexpr float RetentionCheckDelaySeconds = 10.0f;
    static constexpr float ConsentWatchIntervalSeconds = 15.0f;

    // --- Scene set-up -----------------------------------------------------------------------
    // The settings asset; when none, taken at start from the LogoSceneManager above.
    std::shared_ptr<const OskelSettings> settings;

    // --- Instance properties: the AnalyticsSettings fields of the same names ---------------
    // Without analytics settings every switch reads as off and every list as empty.
    std::vector<int> dayToTrackRetention() const;
    bool homeScreen() const;
    bool login() const;
    bool share() const;
    bool invite() const;
    bool rate() const;
    std::optional<std::vector<int>> levelsToTrack() const;
    bool movesAdded() const;
    bool coinsAdded() const;
    std::vector<int> numberOfInterstitialsToTrack() const;
    std::vector<int> numberOfRewardedToTrack() const;

    // Appends the controller unless the list holds it already; controllers call it when they
    // are created.
    void RegisterAnalyticsController(IAnalyticsController* controller);
    // Drops the controller from the list; controllers call it when they are destroyed.
    void UnregisterAnalyticsController(IAnalyticsController* controller);
    // The registered controllers, in registration order.
    const std::vector<IAnalyticsController*>& analyticsControllers() const {
        return analyticsControllers_;
    }

    bool mustTrackInterstitial() const { return mustTrackInterstitial_; }
    bool mustTrackRewarded() const { return mustTrackRewarded_; }

    // --- Class-wide operations: act on the live instance, nothing without one -------------
    static AnalyticsManager* Instance();

    static void TrackBase(const std::string& eventName, const std::optional<AnalyticsParams>& data);
    static void TrackScreen(const std::string& screenName);
    static void TrackLogin(const std::string& socialNetwork);
    static void TrackInvite(int amount, const std::string& socialNetwork);
    static void TrackShare(const std::string& socialNetwork);
    static void TrackLevelProgression(int currentLevel);
    static void TrackMovesAdded();
    static void TrackObtainedCoins(const std::string& origin, int coins);
    static void TrackRate(const std::string& origin);
    static void TrackShowRatePopup(const std::string& origin);
    // Schedule a counter step for the next frame when the milestone list is not empty.
    static void TrackInterstitial();
    static void TrackRewardedVideo();
    static void TrackCrossPromo(CrossPromoEvent promoEvent,
                                const std::optional<std::string>& bundle);
    static void TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                                const std::string& placement,
                                const std::optional<std::string>& size);

    // The value's name as the cross-promo event names use it ("Shown" ...).
    static std::string_view ToString(CrossPromoEvent promoEvent);
    // "_ios", "_android" or "_" after "Retention_Day_" + day.
    static std::string_view RetentionPlatformSuffix();

    // --- Internal operations (public for the timed sequences and tests) --------------------
    // The counter steps the per-frame update runs.
    void TrackInterstitial_();
    void TrackRewarded_();
    // Sends the retention event of that day to every controller.
    void TrackRetentionDay(int day);
    // One pass of the consent watch: create or remove the controllers.
    void ApplyConsent();

    ~AnalyticsManager() override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    Engine::Routine CheckRetentionTracking();
    Engine::Routine CheckGDPRConsentChange();
    void RunRetentionWalk();

    void OnTrackScreen(const Message& message);
    void OnTrackLogin(const Message& message);
    void OnTrackShare(const Message& message);
    void OnTrackInvite(const Message& message);
    void OnTrackRate(const Message& message);
    void OnTrackLevelProgression(const Message& message);
    void OnTrackMovesAdded(const Message& message);
    void OnTrackObtainedCoins(const Message& message);
    void OnTrackInterstitial(const Message& message);
    void OnTrackRewardedVideo(const Message& message);

    void registerObservers();
    void removeObservers();
    const AnalyticsSettings* analyticsSettings() const;
    void countStep(std::string_view key, const std::vector<int>& milestones,
                   std::string_view logPrefix, bool interstitial);
    static void flushPreferences();

    std::vector<IAnalyticsController*> analyticsControllers_;
    // One observer per observed message, kept so that they can be removed again.
    std::vector<std::pair<std::string_view, MessageObserver>> observers_;
    bool mustTrackInterstitial_ = false;
    bool mustTrackRewarded_ = false;
    bool isInstance_ = false;
};

} // namespace Oskel

#pragma once

// The game's own ad network, standing in for a mediation service on a machine that has none.
// It is a real, visible part of the game: a full-screen interstitial with a close button that
// appears after a countdown, a rewarded video with a progress bar that earns its reward only
// when played to the end, and a banner strip at the top or bottom of the canvas. Ads load after
// a delay and can fail; how often and with which error codes comes from the optional
// "ad-network.json" of the data folder (StandInAdConfig.h).
//
// The network lives on a root object of its own that survives scene loads and is drawn above
// every scene. Every event is raised from the network's own update, so it reaches listeners on
// the main thread, in the order the network produced it, and follows the frame clock.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/StandInAdConfig.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Button;
class GameObject;
class StandInAdOverlay;

struct StandInAdError {
    int code = 0;
    std::string description;
};

// What one shown ad earned, as the network reports it for revenue attribution.
struct StandInImpression {
    std::string instanceId;
    std::string instanceName;
    std::string auctionId;
    std::string adNetwork;
    std::string placement;
    std::string adUnit; // "interstitial", "rewarded_video" or "banner"
    std::optional<double> revenue;
};

enum class StandInBannerPosition { Top, Bottom };
enum class StandInBannerSize { Smart };
enum class StandInFullScreenAd { None, Interstitial, Rewarded };

class StandInAdNetwork : public Component {
public:
    // Ad-unit names accepted by initialize().
    static constexpr const char* InterstitialUnit = "interstitial";
    static constexpr const char* RewardedVideoUnit = "rewardedvideo";
    static constexpr const char* BannerUnit = "banner";
    // Height of the banner strip in canvas units, so a table can leave room for it.
    static constexpr float BannerStripHeight = 150.0f;
    static constexpr const char* ObjectName = "StandInAdNetwork";

    // The live network of the running engine, or none.
    static StandInAdNetwork* live();
    // The live network, created on a persistent root of the running engine when there is none
    // yet (its configuration read from the data folder then). None without a running engine.
    static StandInAdNetwork* ensure();

    StandInAdNetwork();
    ~StandInAdNetwork() override;

    // --- Set-up ---------------------------------------------------------------------------
    void setConsent(bool consent) { _consent = consent; }
    void setUserId(std::string userId) { _userId = std::move(userId); }
    void shouldTrackNetworkState(bool track) { _trackNetworkState = track; }
    // Starts the named ad units; "initialization completed" follows after the load delay.
    void initialize(const std::string& appKey, const std::vector<std::string>& adUnits);
    // Logs what the network was started with.
    void validateIntegration();
    void setAdaptersDebug(bool debug) { _adaptersDebug = debug; }
    void onApplicationPaused(bool paused) { _applicationPaused = paused; }

    // --- Interstitials --------------------------------------------------------------------
    bool isInterstitialReady() const { return _interstitial == LoadState::Loaded; }
    // Starts a load unless one is loaded or loading.
    void loadInterstitial();
    void showInterstitial(const std::string& placement);

    // --- Rewarded videos (loaded by the network itself once the unit is initialized) --------
    bool isRewardedVideoAvailable() const { return _rewarded == LoadState::Loaded; }
    void showRewardedVideo(const std::string& placement = "DefaultRewardedVideo");

    // --- Banners --------------------------------------------------------------------------
    void loadBanner(StandInBannerSize size, StandInBannerPosition position,
                    const std::string& placement);
    void displayBanner();
    void hideBanner();
    void destroyBanner();

    // --- Events (raised from the network's update, on the main thread) ----------------------
    Event<>& initializationCompleted() { return _initializationCompleted; }
    Event<>& rewardedVideoOpened() { return _rewardedVideoOpened; }
    Event<>& rewardedVideoClosed() { return _rewardedVideoClosed; }
    Event<const std::string&, double>& rewardedVideoRewarded() { return _rewardedVideoRewarded; }
    Event<const StandInAdError&>& rewardedVideoShowFailed() { return _rewardedVideoShowFailed; }
    Event<bool>& rewardedVideoAvailabilityChanged() { return _rewardedAvailabilityChanged; }
    Event<>& interstitialReady() { return _interstitialReady; }
    Event<const StandInAdError&>& interstitialLoadFailed() { return _interstitialLoadFailed; }
    Event<>& interstitialShowSucceeded() { return _interstitialShowSucceeded; }
    Event<const StandInAdError&>& interstitialShowFailed() { return _interstitialShowFailed; }
    Event<>& interstitialClosed() { return _interstitialClosed; }
    Event<>& bannerLoaded() { return _bannerLoaded; }
    Event<const StandInAdError&>& bannerLoadFailed() { return _bannerLoadFailed; }
    Event<const StandInImpression&>& impressionSucceeded() { return _impressionSucceeded; }

    // --- What the player sees (the driver and tests read these) -----------------------------
    const StandInAdConfig& config() const { return _config; }
    void setConfig(StandInAdConfig config) { _config = std::move(config); }
    bool isInitialized() const { return _initialized; }
    const std::vector<std::string>& adUnits() const { return _adUnits; }
    const std::string& appKey() const { return _appKey; }
    bool consent() const { return _consent; }
    const std::string& userId() const { return _userId; }
    bool tracksNetworkState() const { return _trackNetworkState; }
    bool adaptersDebug() const { return _adaptersDebug; }
    bool applicationPaused() const { return _applicationPaused; }

    StandInFullScreenAd openAd() const { return _open; }
    const std::string& openPlacement() const { return _openPlacement; }
    bool isBannerShown() const { return _bannerShown; }
    bool isBannerLoaded() const { return _banner == LoadState::Loaded; }
    StandInBannerPosition bannerPosition() const { return _bannerPosition; }
    // The open ad's close control (none while nothing is open) and whether it takes a click:
    // an interstitial's after its countdown, a rewarded video's at once (leaving early earns
    // nothing).
    Button* closeButton() const;
    bool isCloseUsable() const;
    // The rewarded video being shown has played to the end (its reward is then on its way).
    bool hasVideoPlayedToEnd() const {
        return _open == StandInFullScreenAd::Rewarded && _videoEnded;
    }
    // Seconds the open ad has been showing.
    double openSeconds() const { return _openSeconds; }
    // How many loads were asked for, by unit (a test's view of reload behaviour).
    int interstitialLoadRequests() const { return _interstitialLoads; }
    int bannerLoadRequests() const { return _bannerLoads; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    enum class LoadState { None, Loading, Loaded };
    struct Pending {
        double due;
        std::function<void()> run;
    };

    void after(double seconds, std::function<void()> run);
    bool nextLoadFills();
    StandInAdError nextLoadError();
    bool hasUnit(const std::string& unit) const;
    void loadRewarded();
    void closeOpenAd();
    void reportImpression(const std::string& adUnit, const std::string& placement,
                          std::optional<double> revenue);
    void showBannerStrip(bool shown);

    StandInAdConfig _config;
    std::unique_ptr<StandInAdOverlay> _overlay;
    std::deque<Pending> _pending;
    double _clock = 0;

    bool _consent = false;
    std::string _userId;
    bool _trackNetworkState = false;
    bool _adaptersDebug = false;
    bool _applicationPaused = false;
    std::string _appKey;
    std::vector<std::string> _adUnits;
    bool _initialized = false;

    LoadState _interstitial = LoadState::None;
    LoadState _rewarded = LoadState::None;
    LoadState _banner = LoadState::None;
    int _interstitialLoads = 0;
    int _bannerLoads = 0;
    double _fillCredit = 0;
    int _failures = 0;
    int _impressions = 0;

    StandInFullScreenAd _open = StandInFullScreenAd::None;
    std::string _openPlacement;
    double _openSeconds = 0;
    bool _videoEnded = false;
    bool _bannerShown = false;
    bool _bannerImpressionDue = false;
    StandInBannerPosition _bannerPosition = StandInBannerPosition::Bottom;
    std::string _bannerPlacement;

    Event<> _initializationCompleted;
    Event<> _rewardedVideoOpened;
    Event<> _rewardedVideoClosed;
    Event<const std::string&, double> _rewardedVideoRewarded;
    Event<const StandInAdError&> _rewardedVideoShowFailed;
    Event<bool> _rewardedAvailabilityChanged;
    Event<> _interstitialReady;
    Event<const StandInAdError&> _interstitialLoadFailed;
    Event<> _interstitialShowSucceeded;
    Event<const StandInAdError&> _interstitialShowFailed;
    Event<> _interstitialClosed;
    Event<> _bannerLoaded;
    Event<const StandInAdError&> _bannerLoadFailed;
    Event<const StandInImpression&> _impressionSucceeded;
};

} // namespace Engine

/*
 * Drives an ad network through its events. Once registered, the adapter obtains the network,
 * passes on consent, subscribes to events and initializes the enabled ad units. Show requests
 * store the caller's callback and placement first; the network's events later turn into results
 * for that callback and into tracking reports. The network handle is tested before use, because it
 * may be empty, and Initialize and subscribe rely on their caller having done so.
 */
#include "ads/adapters/IronsourceManager.h"

#include "ads/AdvertisementManager.h"
#include "ads/adapters/AdViewTracking.h"
#include "engagement/GDPRManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/StandInAdNetwork.h"
#include "platform/StandInAttribution.h"

namespace Oskel {
namespace {

const std::string NetworkName(IronsourceManager::k_networkName);
// Stand in for the reward details in Shown, Closed and Failed reports, whose events carry none. An
// earned reward passes on the network's own placement and amount.
const std::string RewardType = "virtual_currency";
constexpr double RewardAmount = 1.0;

// Listens to one network event until the returned function is called.
template <class... Args, class Listener>
std::function<void()> listen(Engine::Handle<Engine::StandInAdNetwork> network,
                             Engine::Event<Args...>& event, Listener listener) {
    Engine::ListenerId id = event.addListener(std::move(listener));
    // The event is held by reference and was obtained from the network, so the handle is tested
    // before the event is touched. This lets the remover run after the network is gone.
    return [network, &event, id] {
        if (network)
            event.removeListener(id);
    };
}

} // namespace

void LogIronSourceError(int code, const std::string& description) {
    std::string number = std::to_string(code);
    // Code 0 marks a plain notice, as in the initialization message, and is logged as Info. Any
    // other code, such as 510, is logged as Error.
    Engine::LogLevel level = code == 0 ? Engine::LogLevel::Info : Engine::LogLevel::Error;
    Engine::Log::write(level, "IronSourceError : Code >> " + number + " // ErrorCode >> " + number);
    Engine::Log::write(level, "IronSourceError : Description >> " + description);
}

IronsourceManager::IronsourceManager() : AdNetworkAdapter(AdvertisementProviders::Ironsource) {
    // Kept as functions so that GDPRManager is asked when Initialize runs, not when the adapter is
    // constructed.
    consentRules.isApplicable = [] { return GDPRManager::IsGDPRApplicable(); };
    consentRules.isTermsOfServiceAccepted = [] { return GDPRManager::IsTermsOfServiceAccepted(); };
}

std::string IronsourceManager::AppKeyAndroid() const {
    const OskelSettings* current = settings();
    return current ? current->Ironsource_AppKeyAndroid : std::string();
}

std::string IronsourceManager::AppKeyIOS() const {
    const OskelSettings* current = settings();
    return current ? current->Ironsource_AppKeyIOS : std::string();
}

void IronsourceManager::onRegistered() {
    // Must be set before Initialize, which dereferences the network without a check.
    _network = Engine::StandInAdNetwork::ensure();
    if (!network()) {
        Engine::Log::error("IronsourceManager: no ad network is running");
        return;
    }
    Initialize();
}

// Needs a network. Consent and user id are handed over before the network is initialized, so they
// are in place when it starts.
void IronsourceManager::Initialize() {
    Engine::Log::info("IronsrouceManager :: Initialize");
    Engine::StandInAdNetwork& sdk = *network();

    // Consent stays true where the rules do not apply or no applicability check is set. Where they
    // do apply, it takes accepted terms, and a missing acceptance check counts as refusal.
    bool consent = true;
    if (consentRules.isApplicable && consentRules.isApplicable())
        consent = consentRules.isTermsOfServiceAccepted && consentRules.isTermsOfServiceAccepted();
    sdk.setConsent(consent);
    sdk.setUserId(Engine::Application::deviceUniqueIdentifier());
    sdk.shouldTrackNetworkState(true);

    // The manager's switches decide which units are requested; without a manager the list stays
    // empty and the network is not initialized.
    const auto* manager = getComponentInParent<AdvertisementManager>();
    std::vector<std::string> adUnits;
    if (manager && manager->EnableInterstitial())
        adUnits.emplace_back(Engine::StandInAdNetwork::InterstitialUnit);
    if (manager && manager->EnableRewardedVideo())
        adUnits.emplace_back(Engine::StandInAdNetwork::RewardedVideoUnit);
    if (manager && manager->EnableBanner())
        adUnits.emplace_back(Engine::StandInAdNetwork::BannerUnit);

    // Listening starts before initialize, so a completion event raised during that call is not
    // missed.
    subscribe();
    if (adUnits.empty())
        return;

    for (const std::string& unit : adUnits)
        Engine::Log::info("IronsourceAdUnits." + unit);
    sdk.initialize(AppKeyAndroid(), adUnits);

    const OskelSettings* current = settings();
    if (current && current->activateLog)
        sdk.validateIntegration();
    sdk.setAdaptersDebug(Engine::Application::isDevelopmentBuild());
}

void IronsourceManager::subscribe() {
    // A filled list means the listeners are already attached. Adding them twice would deliver each
    // result to the caller twice.
    if (!_unsubscribe.empty())
        return;
    Engine::StandInAdNetwork& sdk = *network();
    // Each remover is kept so that onDestroy can undo precisely the subscriptions made here.
    auto add = [this](std::function<void()> remove) { _unsubscribe.push_back(std::move(remove)); };
    add(listen(_network, sdk.initializationCompleted(), [this] { onInitializationCompleted(); }));
    add(listen(_network, sdk.rewardedVideoOpened(), [this] { onRewardedVideoOpened(); }));
    add(listen(_network, sdk.rewardedVideoClosed(), [this] { onRewardedVideoClosed(); }));
    add(listen(_network, sdk.rewardedVideoRewarded(),
               [this](const std::string& placement, double amount) {
                   onRewardedVideoRewarded(placement, amount);
               }));
    add(listen(_network, sdk.rewardedVideoShowFailed(),
               [this](const Engine::StandInAdError& e) { onRewardedVideoShowFailed(e); }));
    add(listen(_network, sdk.interstitialLoadFailed(),
               [this](const Engine::StandInAdError& e) { onInterstitialLoadFailed(e); }));
    add(listen(_network, sdk.interstitialShowSucceeded(),
               [this] { onInterstitialShowSucceeded(); }));
    add(listen(_network, sdk.interstitialShowFailed(),
               [this](const Engine::StandInAdError& e) { onInterstitialShowFailed(e); }));
    add(listen(_network, sdk.interstitialClosed(), [this] { onInterstitialClosed(); }));
    add(listen(_network, sdk.bannerLoaded(), [this] { onBannerLoaded(); }));
    add(listen(_network, sdk.bannerLoadFailed(),
               [this](const Engine::StandInAdError& e) { onBannerLoadFailed(e); }));
    add(listen(_network, sdk.impressionSucceeded(),
               [this](const Engine::StandInImpression& i) { onImpressionSucceeded(i); }));
}

// The listeners capture this adapter, so they must be detached before it goes away. Clearing the
// list also allows subscribe to attach them again.
void IronsourceManager::onDestroy() {
    for (const auto& remove : _unsubscribe)
        remove();
    _unsubscribe.clear();
}

// --- Events -------------------------------------------------------------------------------

void IronsourceManager::onInitializationCompleted() {
    // From here on, onApplicationPause forwards pause changes to the network.
    isInitialized = true;
    const auto* manager = getComponentInParent<AdvertisementManager>();
    // The first interstitial is requested right away, since a show request can only display one
    // that is already loaded.
    if (manager && manager->EnableInterstitial() && network())
        network()->loadInterstitial();
    LogIronSourceError(0, "Ironsource SDK Initialization Completed!");
}

void IronsourceManager::onRewardedVideoOpened() {
    if (rewardedAdCallback)
        rewardedAdCallback(AdResult::Shown, RewardType, RewardAmount);
}

void IronsourceManager::onRewardedVideoClosed() {
    if (rewardedAdCallback)
        rewardedAdCallback(AdResult::Closed, RewardType, RewardAmount);
}

void IronsourceManager::onRewardedVideoRewarded(const std::string& placement, double amount) {
    Engine::Log::info("[Oskel] User completed video and should be rewarded.");
    // The placement travels in the argument that carries the reward type in the other reports. The
    // view is tracked below even when no callback is set.
    if (rewardedAdCallback)
        rewardedAdCallback(AdResult::Rewarded, placement, amount);
    AdViewTracking::TrackAdView4LTV(NetworkName, "Rewarded Video", placement, std::nullopt);
}

void IronsourceManager::onRewardedVideoShowFailed(const Engine::StandInAdError& error) {
    LogIronSourceError(error.code, error.description);
    if (rewardedAdCallback)
        rewardedAdCallback(AdResult::Failed, RewardType, RewardAmount);
}

void IronsourceManager::onInterstitialLoadFailed(const Engine::StandInAdError& error) {
    LogIronSourceError(error.code, error.description);
    // Only these two codes start the delayed reload; other load failures are just logged.
    if (error.code == 510 || error.code == 1037)
        startCoroutine(reloadInterstitialLater());
}

// The network asks for the reload after a minute off the main thread; here a timed sequence on
// the real-time clock waits instead, with the same outcome: one load a minute later unless an
// interstitial became ready meanwhile, and one wait per failure.
Engine::Routine IronsourceManager::reloadInterstitialLater() {
    co_await Engine::WaitForSecondsRealtime{ReloadDelaySeconds};
    // Checked again after the wait, as the network may have gone or another load may have finished
    // in the meantime.
    if (network() && !network()->isInterstitialReady())
        network()->loadInterstitial();
}

void IronsourceManager::onInterstitialShowSucceeded() {
    if (interstitialCallback)
        interstitialCallback(AdResult::Shown);
    // The event names no placement, so the one remembered from the latest show request is
    // reported.
    AdViewTracking::TrackAdView4LTV(NetworkName, "Interstitial", _interstitialPlacement,
                                    std::nullopt);
}

void IronsourceManager::onInterstitialShowFailed(const Engine::StandInAdError& error) {
    LogIronSourceError(error.code, error.description);
    if (interstitialCallback)
        interstitialCallback(AdResult::Failed);
}

void IronsourceManager::onInterstitialClosed() {
    // The next interstitial is requested before the caller hears of the close, so loading is under
    // way whatever the callback does.
    if (network())
        network()->loadInterstitial();
    if (interstitialCallback)
        interstitialCallback(AdResult::Closed);
}

void IronsourceManager::onBannerLoaded() {
    // Lets a later ShowBanner display this banner without loading again.
    _bannerLoaded = true;
    if (network())
        network()->displayBanner();
    AdViewTracking::TrackAdView4LTV(NetworkName, "Banner", _bannerPlacement, "SMART");
}

void IronsourceManager::onBannerLoadFailed(const Engine::StandInAdError& error) {
    LogIronSourceError(error.code, error.description);
    // Makes the next ShowBanner start a new load.
    _bannerLoaded = false;
}

void IronsourceManager::onImpressionSucceeded(const Engine::StandInImpression& impression) {
    // Only impressions with a revenue value are passed on to attribution; the check also guards
    // the dereference below.
    if (!impression.revenue)
        return;
    Engine::StandInAdData data;
    data.network = "IronSource";
    data.currency = "USD";
    data.revenue = *impression.revenue;
    data.adUnitId = impression.instanceId;
    data.adUnitName = impression.instanceName;
    data.impressionId = impression.auctionId;
    data.networkName = impression.adNetwork;
    data.placementName = impression.placement;
    data.adType = impression.adUnit;
    Engine::StandInAttribution::adRevenue(data);
}

// --- Contract -----------------------------------------------------------------------------

bool IronsourceManager::isInterstitialReady() {
    return network() && network()->isInterstitialReady();
}

void IronsourceManager::ShowInterstitialByKind(InterstitialKind kind,
                                               InterstitialCallback resultCallback) {
    // The index is between 0 and 7: PauseZone reads entry 1, while Static, Video and Any share
    // entry 0.
    ShowInterstitialByZone(zonesByKind[placementIndex(kind)], std::move(resultCallback));
}

void IronsourceManager::ShowInterstitialByZone(const std::string& zone,
                                               InterstitialCallback resultCallback) {
    // Callback and placement are stored before the network is called, because its events read both
    // and could arrive during the call.
    interstitialCallback = std::move(resultCallback);
    _interstitialPlacement = zone;
    if (!network())
        return;
    if (network()->isInterstitialReady())
        network()->showInterstitial(zone);
    else
        network()->loadInterstitial();
}

bool IronsourceManager::IsRewardedVideoReady() {
    if (!network())
        return false;
    bool available = network()->isRewardedVideoAvailable();
    if (!available)
        network()->loadInterstitial();
    return available;
}

void IronsourceManager::ShowRewardedVideo(RewardedAdCallback resultCallback) {
    // Stored first for the same reason as with interstitials: the opened or failed event reports
    // through it.
    rewardedAdCallback = std::move(resultCallback);
    if (network())
        network()->showRewardedVideo();
}

void IronsourceManager::ShowMediationTest() {
    if (network())
        network()->validateIntegration();
}

void IronsourceManager::ShowBanner(BannerPosition bannerPosition) {
    if (!network())
        return;
    // A loaded banner, for instance one hidden by HideBanner, is displayed again without another
    // load.
    if (_bannerLoaded) {
        network()->displayBanner();
        return;
    }
    bool top = bannerPosition == BannerPosition::top;
    // Set before the load, because onBannerLoaded reports this name. Any position other than top
    // counts as bottom.
    _bannerPlacement = top ? "TOP" : "BOTTOM";
    network()->loadBanner(Engine::StandInBannerSize::Smart,
                          top ? Engine::StandInBannerPosition::Top
                              : Engine::StandInBannerPosition::Bottom,
                          _bannerPlacement);
}

// Leaves the loaded flag alone, so the banner can come back without a new load.
void IronsourceManager::HideBanner() {
    if (network())
        network()->hideBanner();
}

void IronsourceManager::onApplicationPause(bool paused) {
    // Pause changes that arrive before initialization has completed are dropped, not queued.
    if (isInitialized && network())
        network()->onApplicationPaused(paused);
}

} // namespace Oskel

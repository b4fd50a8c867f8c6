/*
 * Simulates an ad network with interstitials, rewarded videos and a banner, drawn by an overlay.
 * Requests change the state at once, but their events are queued with a due time and raised from
 * update, so a caller never gets an event inside its own call. Loads succeed only after
 * initialization has completed, and an ad must be loaded before it can be shown. The ad kinds
 * share one fill pattern, one clock and one queue, and at most one full-screen ad is open at a
 * time.
 */
#include "platform/StandInAdNetwork.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StandInAdOverlay.h"
#include "platform/Time.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr const char* LogPrefix = "StandInAdNetwork: ";
// Above every scene and above the consent dialogs: a full-screen ad covers everything.
constexpr int OverlaySortingOrder = 1100;
// A rewarded video that did not fill is asked for again this much later than a plain load.
constexpr double RewardedRetrySeconds = 10;

constexpr int NotInitializedCode = 508;
constexpr int NoAdsToShowCode = 509;
constexpr int AlreadyShowingCode = 1036;

Handle<StandInAdNetwork>& liveNetwork() {
    static Handle<StandInAdNetwork> network;
    return network;
}

// Covers the codes raised here and some that the configuration may list; any other code keeps its
// number and gets the general text.
std::string describe(int code) {
    switch (code) {
    case NotInitializedCode:
        return "Ad unit is not initialized";
    case NoAdsToShowCode:
        return "No ads to show";
    case 510:
        return "Server response failed";
    case AlreadyShowingCode:
        return "An ad is already showing";
    case 1037:
        return "Load already in progress";
    default:
        return "Load failed";
    }
}

StandInAdError errorOf(int code) {
    return {code, describe(code)};
}

} // namespace

StandInAdNetwork::StandInAdNetwork() = default;
StandInAdNetwork::~StandInAdNetwork() = default;

StandInAdNetwork* StandInAdNetwork::live() {
    return liveNetwork().get();
}

StandInAdNetwork* StandInAdNetwork::ensure() {
    if (StandInAdNetwork* network = live())
        return network;
    // The network lives in the current runtime's persistent scene, so single scene loads do not
    // destroy it. Without a runtime there is nowhere to put it and the caller gets null.
    Runtime* runtime = Runtime::current();
    if (!runtime)
        return nullptr;
    GameObject* root = runtime->scenes().persistentScene().createRoot(ObjectName);
    root->transform().setStretch();
    root->addComponent<Canvas>()->setSortingOrder(OverlaySortingOrder);
    auto* network = root->addComponent<StandInAdNetwork>();
    network->setConfig(StandInAdConfig::load(Application::persistentDataPath()));
    return network;
}

void StandInAdNetwork::awake() {
    // The first network to wake becomes the live one. A later one gets no overlay, which makes its
    // update return at once.
    if (StandInAdNetwork* other = live(); other && other != this) {
        Log::warning(std::string(LogPrefix) + "a network is already running; this one is idle");
        return;
    }
    liveNetwork() = Handle<StandInAdNetwork>(this);
    _overlay = std::make_unique<StandInAdOverlay>(gameObject(), BannerStripHeight,
                                                  [this] { closeOpenAd(); });
}

void StandInAdNetwork::onDestroy() {
    // An idle duplicate must not clear the handle of the network that is running.
    if (live() == this)
        liveNetwork().reset();
}

// --- Set-up -------------------------------------------------------------------------------

void StandInAdNetwork::initialize(const std::string& appKey,
                                  const std::vector<std::string>& adUnits) {
    // A filled unit list marks initialization as begun, so a second call is refused even while the
    // first is still waiting for its delay.
    if (!_adUnits.empty()) {
        Log::warning(std::string(LogPrefix) + "already initialized");
        return;
    }
    _appKey = appKey;
    _adUnits = adUnits;
    std::string units;
    for (const std::string& unit : adUnits)
        units += (units.empty() ? "" : ", ") + unit;
    Log::info(std::string(LogPrefix) + "initializing (" + units + ")");
    after(_config.loadDelay, [this] {
        // Set before the event, so that a listener can request loads from inside its handler.
        // Rewarded videos need no request: their first load starts here.
        _initialized = true;
        _initializationCompleted.invoke();
        if (hasUnit(RewardedVideoUnit))
            loadRewarded();
    });
}

void StandInAdNetwork::validateIntegration() {
    // Reports only whether an app key is set, which keeps the key itself out of the log.
    Log::info(std::string(LogPrefix) + "integration: app key " +
              (_appKey.empty() ? "missing" : "set") + ", " + std::to_string(_adUnits.size()) +
              " ad units, consent " + (_consent ? "given" : "not given") + ", fill rate " +
              std::to_string(_config.fillRate));
}

bool StandInAdNetwork::hasUnit(const std::string& unit) const {
    // False for every unit until initialization completes, so earlier interstitial and banner
    // loads fail with code 508.
    return _initialized && std::find(_adUnits.begin(), _adUnits.end(), unit) != _adUnits.end();
}

// --- Loads --------------------------------------------------------------------------------

bool StandInAdNetwork::nextLoadFills() {
    // A fixed pattern rather than chance: the shared random generator belongs to the deals,
    // and a run must replay the same way.
    _fillCredit += _config.fillRate;
    // Each load adds the fill rate, and a full credit buys one fill. At 0.5 the first load reaches
    // 0.5 and fails, the second reaches 1.0 and fills, and the credit returns to 0. The small
    // tolerance absorbs rounding: ten additions of 0.1 end just below 1.
    if (_fillCredit >= 1.0 - 1e-9) {
        _fillCredit -= 1.0;
        return true;
    }
    return false;
}

StandInAdError StandInAdNetwork::nextLoadError() {
    const std::vector<int>& codes = _config.errorCodes;
    // Codes are used in rotation: with 509, 510 and 1037 the fourth failure reports 509 again.
    // Interstitials and banners share the rotation; a failed rewarded load takes no code.
    int code =
        codes.empty() ? NoAdsToShowCode : codes[static_cast<std::size_t>(_failures) % codes.size()];
    ++_failures;
    return errorOf(code);
}

void StandInAdNetwork::loadInterstitial() {
    // Counts every request, including those refused or ignored below.
    ++_interstitialLoads;
    if (!hasUnit(InterstitialUnit)) {
        after(0, [this] { _interstitialLoadFailed.invoke(errorOf(NotInitializedCode)); });
        return;
    }
    // A request made while an ad is loading or waiting to be shown is dropped without an event.
    if (_interstitial != LoadState::None)
        return;
    _interstitial = LoadState::Loading;
    after(_config.loadDelay, [this] {
        if (nextLoadFills()) {
            _interstitial = LoadState::Loaded;
            _interstitialReady.invoke();
        } else {
            // The state is reset before the event; otherwise a listener that retries at once would
            // be turned away as already loading.
            _interstitial = LoadState::None;
            _interstitialLoadFailed.invoke(nextLoadError());
        }
    });
}

void StandInAdNetwork::loadRewarded() {
    _rewarded = LoadState::Loading;
    after(_config.loadDelay, [this] {
        if (nextLoadFills()) {
            _rewarded = LoadState::Loaded;
            _rewardedAvailabilityChanged.invoke(true);
        } else {
            _rewarded = LoadState::None;
            // The retry goes through the load delay again, so with a delay of 1 second the next
            // outcome comes 11 seconds after the failure. It is skipped if a load is under way or
            // filled, or if a rewarded ad is open, since closing that one starts a load itself.
            after(RewardedRetrySeconds, [this] {
                if (_rewarded == LoadState::None && _open != StandInFullScreenAd::Rewarded)
                    loadRewarded();
            });
        }
    });
}

void StandInAdNetwork::loadBanner(StandInBannerSize /*size*/, StandInBannerPosition position,
                                  const std::string& placement) {
    ++_bannerLoads;
    if (!hasUnit(BannerUnit)) {
        after(0, [this] { _bannerLoadFailed.invoke(errorOf(NotInitializedCode)); });
        return;
    }
    // Position and placement are kept for displayBanner, which takes neither. Each filled load
    // makes one new impression due.
    _bannerPosition = position;
    _bannerPlacement = placement;
    _banner = LoadState::Loading;
    after(_config.loadDelay, [this] {
        if (nextLoadFills()) {
            _banner = LoadState::Loaded;
            _bannerImpressionDue = true;
            _bannerLoaded.invoke();
        } else {
            _banner = LoadState::None;
            _bannerLoadFailed.invoke(nextLoadError());
        }
    });
}

// --- Showing ------------------------------------------------------------------------------

void StandInAdNetwork::showInterstitial(const std::string& placement) {
    if (_open != StandInFullScreenAd::None || _interstitial != LoadState::Loaded) {
        // An open ad of either kind takes precedence over a missing load: the code is 1036 while
        // one is open, otherwise 509.
        int code = _open != StandInFullScreenAd::None ? AlreadyShowingCode : NoAdsToShowCode;
        after(0, [this, code] { _interstitialShowFailed.invoke(errorOf(code)); });
        return;
    }
    // Showing uses up the loaded ad, so the next one can be requested while this one is still
    // open.
    _interstitial = LoadState::None;
    _open = StandInFullScreenAd::Interstitial;
    _openPlacement = placement;
    _openSeconds = 0;
    _overlay->show(StandInAdOverlay::Screen::Interstitial);
    _overlay->setCountdown(_config.countdown);
    // Queued ahead of the impression; both are due at once and equal times keep their order, so
    // listeners hear of the show first.
    after(0, [this] { _interstitialShowSucceeded.invoke(); });
    reportImpression("interstitial", placement, _config.interstitialRevenue);
}

void StandInAdNetwork::showRewardedVideo(const std::string& placement) {
    if (_open != StandInFullScreenAd::None || _rewarded != LoadState::Loaded) {
        int code = _open != StandInFullScreenAd::None ? AlreadyShowingCode : NoAdsToShowCode;
        after(0, [this, code] { _rewardedVideoShowFailed.invoke(errorOf(code)); });
        return;
    }
    _rewarded = LoadState::None;
    _open = StandInFullScreenAd::Rewarded;
    _openPlacement = placement;
    _openSeconds = 0;
    // Cleared for each show, so that update grants the reward once per video.
    _videoEnded = false;
    _overlay->show(StandInAdOverlay::Screen::Rewarded);
    _overlay->setProgress(0, _config.videoLength);
    after(0, [this] {
        // Listeners learn that no video is available before they learn that this one has opened.
        _rewardedAvailabilityChanged.invoke(false);
        _rewardedVideoOpened.invoke();
    });
    reportImpression("rewarded_video", placement, _config.rewardedRevenue);
}

void StandInAdNetwork::closeOpenAd() {
    StandInFullScreenAd closing = _open;
    // An interstitial stays open until its close button can be used. A rewarded video may be
    // closed early; update then stops counting its time, so no reward is given.
    if (closing == StandInFullScreenAd::Interstitial && !isCloseUsable())
        return;
    // The ad is marked closed before its event is queued, so a listener can open another from its
    // handler.
    _open = StandInFullScreenAd::None;
    _overlay->show(StandInAdOverlay::Screen::None);
    if (closing == StandInFullScreenAd::Interstitial) {
        after(0, [this] { _interstitialClosed.invoke(); });
    } else if (closing == StandInFullScreenAd::Rewarded) {
        _videoEnded = false;
        after(0, [this] { _rewardedVideoClosed.invoke(); });
        loadRewarded();
    }
}

Button* StandInAdNetwork::closeButton() const {
    return _overlay ? _overlay->closeButton() : nullptr;
}

bool StandInAdNetwork::isCloseUsable() const {
    Button* close = closeButton();
    // Asks the button itself rather than comparing times, so the answer follows what the overlay
    // offers at that moment.
    return close && close->interactable() && close->isActiveAndEnabled();
}

void StandInAdNetwork::displayBanner() {
    if (_banner != LoadState::Loaded)
        return;
    _bannerShown = true;
    _overlay->showBanner(true, _bannerPosition == StandInBannerPosition::Top);
    // A filled banner earns one impression, on its first display; hiding and displaying it again
    // reports nothing more.
    if (_bannerImpressionDue) {
        _bannerImpressionDue = false;
        reportImpression("banner", _bannerPlacement, _config.bannerRevenue);
    }
}

void StandInAdNetwork::hideBanner() {
    // The banner stays loaded, so displayBanner can bring it back without a new load; after
    // destroyBanner a new load is needed.
    _bannerShown = false;
    if (_overlay)
        _overlay->showBanner(false, _bannerPosition == StandInBannerPosition::Top);
}

void StandInAdNetwork::destroyBanner() {
    hideBanner();
    _banner = LoadState::None;
}

void StandInAdNetwork::reportImpression(const std::string& adUnit, const std::string& placement,
                                        std::optional<double> revenue) {
    ++_impressions;
    StandInImpression impression;
    impression.instanceId = "standin-" + adUnit;
    impression.instanceName = "Stand-in " + adUnit;
    // The count runs across all ad kinds, so the first impression is auction-1 whichever kind it
    // was.
    impression.auctionId = "auction-" + std::to_string(_impressions);
    impression.adNetwork = "standin";
    impression.placement = placement;
    impression.adUnit = adUnit;
    impression.revenue = revenue;
    // The impression is captured by value because the local is gone by the time the event is
    // raised.
    after(0, [this, impression] { _impressionSucceeded.invoke(impression); });
}

// --- The frame ----------------------------------------------------------------------------

void StandInAdNetwork::after(double seconds, std::function<void()> run) {
    // A negative delay counts as none. The queue stays sorted by due time: a new entry due at 2
    // goes behind those already due at 2 and ahead of one due at 3, which lets update look only at
    // the front.
    double due = _clock + std::max(0.0, seconds);
    // Same-time events keep the order they were produced in.
    auto at = std::upper_bound(_pending.begin(), _pending.end(), due,
                               [](double d, const Pending& p) { return d < p.due; });
    _pending.insert(at, Pending{due, std::move(run)});
}

void StandInAdNetwork::update() {
    if (!_overlay)
        return;
    // Ads run on the unscaled clock: a paused game must not freeze the ad over it.
    double dt = Time::unscaledDeltaTime();
    _clock += dt;

    if (_open != StandInFullScreenAd::None) {
        _openSeconds += dt;
        if (_open == StandInFullScreenAd::Interstitial) {
            _overlay->setCountdown(_config.countdown - _openSeconds);
        } else {
            // The lower bound keeps a configured length of 0 from dividing by zero; such a video
            // ends at its first update. With a length of 15, 3 seconds in give a progress of 0.2
            // and 12 seconds left.
            double length = std::max(_config.videoLength, 1e-6);
            _overlay->setProgress(_openSeconds / length, length - _openSeconds);
            if (!_videoEnded && _openSeconds >= _config.videoLength) {
                _videoEnded = true;
                std::string placement = _openPlacement;
                // Queued before the loop below runs, so the reward is normally raised in the same
                // update in which the video ends.
                after(0, [this, placement] { _rewardedVideoRewarded.invoke(placement, 1.0); });
            }
        }
    }

    while (!_pending.empty() && _pending.front().due <= _clock) {
        // The callback is moved out and its entry removed before it runs, because it may call
        // after, which inserts into this queue. Work it queues with no delay is already due and
        // runs in this same loop.
        std::function<void()> run = std::move(_pending.front().run);
        _pending.pop_front();
        run();
    }
}

} // namespace Engine

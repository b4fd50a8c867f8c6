/*
 * Takes class-wide ad requests to the one live manager, checks them against the settings and, for
 * interstitials, a level or permission gate, and hands them to a ready adapter. A full-screen
 * request is first wrapped in a relay, then an adapter is picked, then the start position for that
 * kind of ad moves on, whether or not one was found. Results return through the relay, which posts
 * the bus messages and queues the caller's callback. An instance becomes live in awake, creates
 * its adapters in start and withdraws in leave; a duplicate is kept out by its flag.
 */
#include "ads/AdvertisementManager.h"

#include "ads/AdRequests.h"
#include "ads/CrossPromo.h"
#include "ads/adapters/AdapterFactory.h"
#include "framework/Dispatcher.h"
#include "framework/LogoSceneManager.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StandInAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Oskel {
namespace {

// Set by awake and cleared by leave; it does not own the manager. The static operations below
// start from it, so null turns them into refusals.
AdvertisementManager* g_instance = nullptr;

constexpr std::string_view NotInitialized = "Oskel.AdvertisementManager has not been initialized.";

std::string_view boolText(bool value) {
    return value ? "True" : "False";
}

// Shown and Rewarded are absent because a further result is expected after them. An interstitial
// that reports Shown, then Closed resumes the music once, at Closed.
bool endsFullScreenAd(AdResult result) {
    return result == AdResult::Skipped || result == AdResult::Failed ||
           result == AdResult::NotReady || result == AdResult::Closed;
}

// A provider value without a name is logged as its number, so the entry can still be told apart.
std::string providerName(AdvertisementProviders provider) {
    std::string_view name = ToString(provider);
    return name.empty() ? std::to_string(static_cast<int>(provider)) : std::string(name);
}

} // namespace

// --- Instance properties ----------------------------------------------------------------------

bool AdvertisementManager::EnableInterstitial() const {
    return settings && settings->enableInterstitial;
}

bool AdvertisementManager::EnableRewardedVideo() const {
    return settings && settings->enableRewardedVideo;
}

bool AdvertisementManager::EnableBanner() const {
    return settings && settings->enableBanner;
}

// The 0 given without settings would let any counted request pass, but WillShowInterstitial has
// refused by then through EnableInterstitial.
int AdvertisementManager::Level() const {
    return settings ? settings->fromLevel : 0;
}

BannerPosition AdvertisementManager::bannerPosition() const {
    return settings ? settings->bannerPosition : BannerPosition::bottom;
}

int AdvertisementManager::videoRewardAmount() const {
    return settings ? settings->videoRewardAmount : 0;
}

// --- Registration ---------------------------------------------------------------------------

void AdvertisementManager::RegisterAdManager(IAdManager* adManager) {
    if (!adManager)
        return;
    int order = adManager->Order();
    if (order < 0) {
        // A later adapter with a negative Order takes over this place. The fallback stays out of
        // adManagers_, so the rotation does not count it.
        fallbackManager_ = adManager;
        return;
    }
    // The clamp keeps the insertion inside the list, and whatever already sits at the position
    // moves back. With two adapters registered, Order 5 lands at position 2, the end, while Order
    // 0 lands in front of both.
    auto pos = std::min(static_cast<std::size_t>(order), adManagers_.size());
    adManagers_.insert(adManagers_.begin() + static_cast<std::ptrdiff_t>(pos), adManager);
}

// --- Class-wide operations ------------------------------------------------------------------

AdvertisementManager* AdvertisementManager::Instance() {
    return g_instance;
}

bool AdvertisementManager::IsPrimeNumber(int number) {
    if (number < 4)
        return true;
    // Rounding the root up keeps the divisor of a square in reach: for 9 the limit is 3, which
    // divides it. For 7 the limit is also 3, and neither 2 nor 3 divides it. Small numbers must be
    // answered before this, since the limit for 2 is 2 and it would count as divisible by itself.
    int limit = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(number))));
    for (int divisor = 2; divisor <= limit; ++divisor)
        if (number % divisor == 0)
            return false;
    return true;
}

bool AdvertisementManager::WillShowInterstitial(int currentLevel) {
    AdvertisementManager* self = Instance();
    if (!self || !self->EnableInterstitial())
        return false;
    // Refused requests are counted too. With Level 3 and a fresh counter, the first two calls
    // store 1 and 2 and are refused; the third stores 3 and passes, as do later ones.
    if (currentLevel <= 0) {
        int levels = Norvell::PlayerPrefs::GetInt(LevelsKey, 0) + 1;
        Norvell::PlayerPrefs::SetInt(LevelsKey, levels);
        return levels >= self->Level();
    }
    // The level alone decides here and Level() is not consulted: 1, 2, 3, 5 and 7 are refused,
    // while 4, 6, 8 and 9 pass.
    if (self->usePrimesSelector)
        return !IsPrimeNumber(currentLevel);
    return currentLevel >= self->Level();
}

bool AdvertisementManager::ShowInterstitial(int currentLevel, InterstitialCallback callback,
                                            InterstitialKind kind) {
    AdvertisementManager* self = Instance();
    if (!self)
        return false;
    // Asked once and kept, because the question itself can advance the stored counter; a second
    // call would count the same request twice.
    bool willShow = WillShowInterstitial(currentLevel);
    Engine::Log::info("WILL SHOW INTERSTITIAL = " + std::string(boolText(willShow)));
    if (!willShow)
        return false;
    // A cross promotion that takes the request ends it here: no adapter is asked and the start
    // position stays. The callback is passed by reference and copied inside, so it is still whole
    // for the move below.
    if (offerCrossPromo(callback))
        return true;
    return self->searchInterstitial(std::move(callback),
                                    [kind](IAdManager& adapter, InterstitialCallback relay) {
                                        adapter.ShowInterstitialByKind(kind, std::move(relay));
                                    });
}

bool AdvertisementManager::ShowInterstitial(IAdPermission& adPermission,
                                            InterstitialCallback callback,
                                            const std::string& zone) {
    AdvertisementManager* self = Instance();
    if (!self || !self->EnableInterstitial())
        return false;
    if (offerCrossPromo(callback))
        return true;
    // The permission is asked only when no cross promotion took the request, and a refusal returns
    // without calling the callback.
    if (!adPermission.CanShow(zone))
        return false;
    // The lambda may hold zone by reference because searchInterstitial calls it before returning
    // and does not keep it.
    return self->searchInterstitial(std::move(callback),
                                    [&zone](IAdManager& adapter, InterstitialCallback relay) {
                                        adapter.ShowInterstitialByZone(zone, std::move(relay));
                                    });
}

// The level gate is not consulted, so true here does not promise that ShowInterstitial will accept
// the request.
bool AdvertisementManager::IsInterstitialReady() {
    AdvertisementManager* self = Instance();
    return self && self->EnableInterstitial() && self->anyReady(AdKind::Interstitial);
}

bool AdvertisementManager::IsRewardedVideoReady() {
    AdvertisementManager* self = Instance();
    if (!self || !self->EnableRewardedVideo())
        return false;
    // Development builds answer true even with no adapter ready, in step with searchRewarded,
    // which then grants the reward itself.
    return Engine::Application::isDevelopmentBuild() || self->anyReady(AdKind::Rewarded);
}

bool AdvertisementManager::ShowRewardedVideo(RewardedAdCallback callback) {
    AdvertisementManager* self = Instance();
    if (!self || !self->EnableRewardedVideo())
        return false;
    return self->searchRewarded(std::move(callback));
}

bool AdvertisementManager::IsBannerReady() {
    AdvertisementManager* self = Instance();
    return self && self->EnableBanner() && self->anyReady(AdKind::Banner);
}

bool AdvertisementManager::ShowBanner() {
    AdvertisementManager* self = Instance();
    if (!self) {
        Engine::Log::warning(NotInitialized);
        return false;
    }
    if (!self->EnableBanner()) {
        Engine::Log::warning("Banner are not enabled in " + self->gameObject().name());
        return false;
    }
    // The result tells whether an adapter took the banner; there is no callback for it.
    return self->searchBanner();
}

void AdvertisementManager::HideBanner() {
    AdvertisementManager* self = Instance();
    if (!self) {
        Engine::Log::warning(NotInitialized);
        return;
    }
    if (!self->EnableBanner())
        return;
    // A copy: an adapter's hide may not change whom the others are.
    std::vector<IAdManager*> adapters = self->adManagers_;
    for (IAdManager* adapter : adapters)
        adapter->HideBanner();
}

void AdvertisementManager::ShowConsentWindow(int index) {
    if (IAdManager* adapter = adapterAt(index))
        adapter->ShowConsentWindow();
}

void AdvertisementManager::ShowAdvertisementTest(int index) {
    if (IAdManager* adapter = adapterAt(index))
        adapter->ShowMediationTest();
}

IAdManager* AdvertisementManager::adapterAt(int index) {
    AdvertisementManager* self = Instance();
    // The negative check must come before the cast, which would turn -1 into a huge position. The
    // fallback cannot be reached by index.
    if (!self || index < 0 || static_cast<std::size_t>(index) >= self->adManagers_.size())
        return nullptr;
    return self->adManagers_[static_cast<std::size_t>(index)];
}

// --- Bus handlers ---------------------------------------------------------------------------

void AdvertisementManager::OnShowInterstitialMessage(const Message& message) {
    const MessageData& payload = message.payload();
    const auto* callback = payload.getCallback<InterstitialCallback>("callback");
    // A level of 0, the default here, sends the request down the counting path of
    // WillShowInterstitial.
    int level = payload.readInt("level", 0).value;
    // An empty function takes the place of an absent callback; the relay and the cross promotion
    // both test for that before calling.
    ShowInterstitial(level, callback ? *callback : InterstitialCallback{}, InterstitialKind::Any);
}

void AdvertisementManager::OnShowRewardedMessage(const Message& message) {
    const auto* callback = message.payload().getCallback<RewardedAdCallback>("callback");
    ShowRewardedVideo(callback ? *callback : RewardedAdCallback{});
}

// --- Lifecycle ------------------------------------------------------------------------------

AdvertisementManager::~AdvertisementManager() {
    // Does nothing when onDestroy has already withdrawn this manager. The body runs before
    // requests_ is destroyed, so AdRequests is not left pointing at a dead member.
    leave();
}

void AdvertisementManager::awake() {
    if (g_instance && g_instance != this) {
        // Set before the destroy call because other lifecycle methods may still run on this
        // object. They test the flag; without it the duplicate would add observers and adapters of
        // its own.
        duplicate_ = true;
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    g_instance = this;
    AdRequests::Register(&requests_);
}

void AdvertisementManager::onEnable() {
    if (duplicate_)
        return;
    showInterstitialMessageObserver =
        MessageObserver::Bind(this, &AdvertisementManager::OnShowInterstitialMessage);
    showRewardedMessageObserver =
        MessageObserver::Bind(this, &AdvertisementManager::OnShowRewardedMessage);
    MessageManager::main().AddObserver(ShowInterstitialMessageID, showInterstitialMessageObserver);
    MessageManager::main().AddObserver(ShowRewardedMessageID, showRewardedMessageObserver);
}

void AdvertisementManager::onDisable() {
    // A duplicate added no observers in onEnable, so it has none to remove.
    if (duplicate_)
        return;
    MessageManager::main().RemoveObserver(ShowInterstitialMessageID,
                                          showInterstitialMessageObserver);
    MessageManager::main().RemoveObserver(ShowRewardedMessageID, showRewardedMessageObserver);
}

void AdvertisementManager::start() {
    if (!duplicate_)
        startUp();
}

void AdvertisementManager::onDestroy() {
    leave();
}

void AdvertisementManager::onApplicationPause(bool /*paused*/) {
    flushPreferences();
}

void AdvertisementManager::onApplicationQuit() {
    flushPreferences();
}

void AdvertisementManager::leave() {
    // This makes a repeated call harmless and keeps the end of a duplicate from clearing the live
    // manager.
    if (g_instance != this)
        return;
    AdRequests::Unregister(&requests_);
    g_instance = nullptr;
}

void AdvertisementManager::flushPreferences() {
    // The queued lambda captures nothing of this manager, so it can still run once the object is
    // gone.
    if (!duplicate_)
        Dispatcher::InvokeAsync([] { Norvell::PlayerPrefs::Flush(); });
}

void AdvertisementManager::startUp() {
    if (!settings)
        if (auto* logo = getComponentInParent<LogoSceneManager>())
            settings = logo->sharedSettings();
    // Missing settings also switch off every kind of ad. An empty provider list leaves the
    // switches as they are, so requests can still get as far as the search for an adapter.
    if (!settings || settings->advertisementProviders.empty()) {
        Engine::Log::warning("No Advertisement Providers selected on Settings file!");
        return;
    }
    const std::string testEnabled =
        "Oskel.AdvertisementManager test enabled : " +
        std::string(boolText(Engine::Application::isDevelopmentBuild()));
    // A provider without an adapter is logged as an error and the loop goes on, so the providers
    // after it are still set up.
    for (AdvertisementProviders provider : settings->advertisementProviders) {
        Engine::Log::info("Provider: " + providerName(provider));
        // The factory adds (or reuses) and enables the adapter; AdMob has none.
        if (!AddAdapter(gameObject(), provider))
            Engine::Log::error("The selected Provider has no associated Manager.");
        Engine::Log::info(testEnabled);
    }
}

// --- Requests -------------------------------------------------------------------------------

bool AdvertisementManager::offerCrossPromo(const InterstitialCallback& callback) {
    // The popup's outcome is reported as Skipped whether or not it was clicked. No relay is
    // involved, so this path posts no music or analytics message.
    return CrossPromo::Instance().ShowCrossPromoPopup(
        [callback](bool /*clicked*/, const std::string& /*imageName*/) {
            if (callback)
                Dispatcher::InvokeAsync([callback] { callback(AdResult::Skipped); });
        });
}

bool AdvertisementManager::searchInterstitial(InterstitialCallback callback,
                                              const InterstitialHandOver& handOver) {
    // Made before the pick so that both outcomes report the same way: the adapter receives a copy,
    // and this one remains for the Failed result below.
    InterstitialCallback relay = interstitialRelay(std::move(callback));
    IAdManager* adapter = pickAdapter(AdKind::Interstitial);
    if (adapter) {
        handOver(*adapter, relay);
        post(PauseMusicMessageID);
    }
    // Must follow the pick, which reads this position. It also moves when nothing was ready.
    advanceStartIndex(nextIndexForInterstitial_);
    if (!adapter) {
        Engine::Log::info("OSKEL: NO Interstitial ready");
        // Once the gates are passed, a false return does come with a callback: the caller is sent
        // Failed, and the relay posts the unpause message.
        relay(AdResult::Failed);
        return false;
    }
    return true;
}

bool AdvertisementManager::searchRewarded(RewardedAdCallback callback) {
    RewardedAdCallback relay = rewardedRelay(std::move(callback));
    IAdManager* adapter = pickAdapter(AdKind::Rewarded);
    if (adapter) {
        adapter->ShowRewardedVideo(relay);
        post(PauseMusicMessageID);
    }
    advanceStartIndex(nextIndexForRewarded_);
    if (!adapter) {
        Engine::Log::info("OSKEL: Rewarded Video not shown ");
        // Development builds grant the reward, so reward flows can be tried without a network.
        if (Engine::Application::isDevelopmentBuild()) {
            // Two results are needed because Rewarded alone does not post the unpause message;
            // Closed does. The request still returns false, since no adapter showed anything.
            relay(AdResult::Rewarded, "virtual_currency", 1.0);
            relay(AdResult::Closed, "virtual_currency", 1.0);
        } else {
            relay(AdResult::Failed, "virtual_currency", 1.0);
        }
        return false;
    }
    return true;
}

bool AdvertisementManager::searchBanner() {
    IAdManager* adapter = pickAdapter(AdKind::Banner);
    // Banners need no relay and leave the music alone; the shown message is posted only after an
    // adapter was given the banner.
    if (adapter) {
        adapter->ShowBanner(bannerPosition());
        post(BannerShownMessageID);
    }
    advanceStartIndex(nextIndexForBanner_);
    if (!adapter) {
        Engine::Log::info("OSKEL: Banner not shown ");
        return false;
    }
    return true;
}

bool AdvertisementManager::isReady(IAdManager& adapter, AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return adapter.isInterstitialReady();
    case AdKind::Rewarded:
        return adapter.IsRewardedVideoReady();
    case AdKind::Banner:
        return adapter.IsBannerReady();
    }
    // Reached only for a value outside the enumeration, which counts as not ready.
    return false;
}

IAdManager* AdvertisementManager::pickAdapter(AdKind kind) {
    static constexpr std::string_view providerLines[] = {"OSKEL: Interstitial from provider ",
                                                         "OSKEL: Rewarded Video from provider ",
                                                         "OSKEL: Banner from provider "};
    static constexpr std::string_view fallbackLines[] = {
        "OSKEL: Interstitial from fallback provider",
        "OSKEL: Rewarded Video from fallback provider ", "OSKEL: Banner from fallback provider "};
    // The numbers 0, 1 and 2 of AdKind choose the log lines, so both tables must keep the order of
    // that enumeration.
    const auto line = static_cast<std::size_t>(kind);

    const int count = static_cast<int>(adManagers_.size());
    int i = startIndexFor(kind);
    // Counting the adapters asked, rather than watching the position, ends the search after one
    // full round. With three adapters and a start of 2, the order is 2, 0, 1. An empty list goes
    // straight to the fallback.
    for (int asked = 0; asked < count; ++asked) {
        if (i >= count)
            i = 0;
        IAdManager* adapter = adManagers_[static_cast<std::size_t>(i)];
        if (isReady(*adapter, kind)) {
            Engine::Log::info(std::string(providerLines[line]) + std::to_string(i));
            return adapter;
        }
        ++i;
    }
    if (fallbackManager_ && isReady(*fallbackManager_, kind)) {
        Engine::Log::info(fallbackLines[line]);
        return fallbackManager_;
    }
    return nullptr;
}

// The order does not matter for a yes or no, so the start position is neither read nor moved, and
// asking repeatedly does not disturb the rotation.
bool AdvertisementManager::anyReady(AdKind kind) {
    for (IAdManager* adapter : adManagers_)
        if (isReady(*adapter, kind))
            return true;
    return fallbackManager_ && isReady(*fallbackManager_, kind);
}

int AdvertisementManager::startIndexFor(AdKind kind) const {
    switch (kind) {
    case AdKind::Interstitial:
        return nextIndexForInterstitial_;
    case AdKind::Rewarded:
        return nextIndexForRewarded_;
    case AdKind::Banner:
        return nextIndexForBanner_;
    }
    return 0;
}

void AdvertisementManager::advanceStartIndex(int& index) const {
    const int count = static_cast<int>(adManagers_.size());
    switch (mediationType) {
    case MediationType::FirstServed:
        // Each search begins at the front, so a later adapter serves only when those before it are
        // not ready.
        index = 0;
        break;
    case MediationType::Sequential:
        // The step is taken from the old start, not from the adapter that served. With three
        // adapters and a start of 0, if adapter 1 serves because 0 was not ready, the next search
        // still starts at 1. From 2 it returns to 0.
        index = index + 1 >= count ? 0 : index + 1;
        break;
    case MediationType::Random:
        // The check avoids asking for a random number from an empty range when no adapter is
        // registered.
        index = count > 0 ? Engine::Random::range(0, count) : 0;
        break;
    }
}

// --- Relays ---------------------------------------------------------------------------------

InterstitialCallback AdvertisementManager::interstitialRelay(InterstitialCallback callback) {
    // The relay may be called long after this method returns, so it keeps a handle and resolves it
    // at each result instead of capturing this.
    Engine::Handle<AdvertisementManager> self(this);
    return [self, callback = std::move(callback)](AdResult result) {
        // Only Closed is tracked, so a failed or skipped interstitial resumes the music without
        // being counted. Shown posts nothing and just reaches the callback.
        if (result == AdResult::Closed)
            postFrom(self.get(), AnalyticsTrackInterstitialID);
        if (endsFullScreenAd(result))
            postFrom(self.get(), UnpauseMusicMessageID);
        // The messages are posted at once, while the callback is queued with its own copies and
        // does not run inside the adapter's call.
        if (callback)
            Dispatcher::InvokeAsync([callback, result] { callback(result); });
    };
}

RewardedAdCallback AdvertisementManager::rewardedRelay(RewardedAdCallback callback) {
    Engine::Handle<AdvertisementManager> self(this);
    return [self, callback = std::move(callback)](AdResult result, const std::string& type,
                                                  double amount) {
        // Tracking follows the reward here, not the closing: Rewarded then Closed posts the
        // analytics message first and the unpause message second.
        if (result == AdResult::Rewarded)
            postFrom(self.get(), AnalyticsTrackRewardedVideoID);
        if (endsFullScreenAd(result))
            postFrom(self.get(), UnpauseMusicMessageID);
        // The queued lambda copies type, because the reference it came by may no longer be valid
        // when the callback runs.
        if (callback)
            Dispatcher::InvokeAsync(
                [callback, result, type, amount] { callback(result, type, amount); });
    };
}

void AdvertisementManager::post(std::string_view messageID) {
    postFrom(this, messageID);
}

// Static, so a relay can post without calling a member on a manager that may be gone.
void AdvertisementManager::postFrom(const AdvertisementManager* sender,
                                    std::string_view messageID) {
    MessageManager::main().PostNotification(messageID, sender);
}

// --- The game's requests ----------------------------------------------------------------------

bool AdvertisementManager::Requests::ShowInterstitial(int currentLevel,
                                                      InterstitialCallback callback,
                                                      InterstitialKind kind) {
    // The class name in front is needed: without it the call would find this method itself and
    // recurse without end. The same holds for the forwarders below.
    return AdvertisementManager::ShowInterstitial(currentLevel, std::move(callback), kind);
}

bool AdvertisementManager::Requests::IsInterstitialReady() {
    return AdvertisementManager::IsInterstitialReady();
}

bool AdvertisementManager::Requests::IsRewardedVideoReady() {
    return AdvertisementManager::IsRewardedVideoReady();
}

bool AdvertisementManager::Requests::ShowRewardedVideo(RewardedAdCallback callback) {
    return AdvertisementManager::ShowRewardedVideo(std::move(callback));
}

bool AdvertisementManager::Requests::ShowBanner() {
    return AdvertisementManager::ShowBanner();
}

void AdvertisementManager::Requests::HideBanner() {
    AdvertisementManager::HideBanner();
}

float AdvertisementManager::Requests::BottomBannerRoom() {
    AdvertisementManager* self = Instance();
    // The answer rests on the settings alone, so the room is reserved even before a banner is
    // showing. The switch must be tested as well, since bannerPosition answers bottom when there
    // are no settings.
    if (!self || !self->EnableBanner() || self->bannerPosition() != BannerPosition::bottom)
        return 0;
    return Engine::StandInAdNetwork::BannerStripHeight;
}

} // namespace Oskel

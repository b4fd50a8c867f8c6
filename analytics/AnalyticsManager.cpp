/*
 * Bus messages and direct calls meet in the same static Track functions, which look up the live
 * instance, check its settings and call every registered controller through fanOut. Watched ads
 * take a detour: a flag is raised, the next update steps a counter kept in the preferences, and
 * controllers hear of it only at a milestone. awake claims the single instance, and start then
 * launches the consent watch and the retention check and subscribes to the bus, provided the
 * settings enable the module. onDestroy undoes both, and the destructor releases the instance
 * again if that did not happen.
 */
#include "analytics/AnalyticsManager.h"

#include "ads/adapters/AdViewTracking.h"
#include "analytics/controllers/ControllerFactory.h"
#include "engagement/GDPRManager.h"
#include "framework/Dispatcher.h"
#include "framework/LogoSceneManager.h"
#include "framework/MessageManager.h"
#include "framework/PlayerPrefs.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <utility>

namespace Oskel {
namespace {

AnalyticsManager* g_instance = nullptr;

std::string lowerCase(std::string text) {
    // tolower is defined only for EOF and unsigned char values, so a char that may be negative is
    // converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string retentionKey(int day) {
    return std::string(AnalyticsManager::RetentionDayKeyPrefix) + std::to_string(day);
}

// A copy, so that a controller that leaves during a call does not disturb the walk.
template <class Call>
void fanOut(const AnalyticsManager& manager, Call call) {
    std::vector<IAnalyticsController*> controllers = manager.analyticsControllers();
    for (IAnalyticsController* controller : controllers)
        call(*controller);
}

} // namespace

// --- Instance properties ----------------------------------------------------------------------

const AnalyticsSettings* AnalyticsManager::analyticsSettings() const {
    // Null when there is no settings asset or it has no analytics part. The pointer leads into
    // settings, so use it at once rather than keeping it.
    return settings && settings->analyticsSettings ? &*settings->analyticsSettings : nullptr;
}

std::vector<int> AnalyticsManager::dayToTrackRetention() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s ? s->dayToTrackRetention : std::vector<int>{};
}
bool AnalyticsManager::homeScreen() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->homeScreen;
}
bool AnalyticsManager::login() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->login;
}
bool AnalyticsManager::share() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->share;
}
bool AnalyticsManager::invite() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->invite;
}
bool AnalyticsManager::rate() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->rate;
}
std::optional<std::vector<int>> AnalyticsManager::levelsToTrack() const {
    const AnalyticsSettings* s = analyticsSettings();
    // Nullopt means no list at all, which also makes OnTrackLevelProgression ignore its message;
    // an empty list simply matches no level.
    return s ? s->levelsToTrack : std::nullopt;
}
bool AnalyticsManager::movesAdded() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->movesAdded;
}
bool AnalyticsManager::coinsAdded() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s && s->coinsAdded;
}
std::vector<int> AnalyticsManager::numberOfInterstitialsToTrack() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s ? s->numberOfInterstitialsToTrack : std::vector<int>{};
}
std::vector<int> AnalyticsManager::numberOfRewardedToTrack() const {
    const AnalyticsSettings* s = analyticsSettings();
    return s ? s->numberOfRewardedToTrack : std::vector<int>{};
}

// --- Registration ---------------------------------------------------------------------------

void AnalyticsManager::RegisterAnalyticsController(IAnalyticsController* controller) {
    // fanOut dereferences every entry, so a null pointer must not enter the list.
    if (!controller)
        return;
    if (std::find(analyticsControllers_.begin(), analyticsControllers_.end(), controller) ==
        analyticsControllers_.end())
        analyticsControllers_.push_back(controller);
}

void AnalyticsManager::UnregisterAnalyticsController(IAnalyticsController* controller) {
    // Erasing a pointer that is not listed changes nothing, so ApplyConsent and the controller
    // itself may both unregister it.
    std::erase(analyticsControllers_, controller);
}

// --- Class-wide operations ------------------------------------------------------------------

AnalyticsManager* AnalyticsManager::Instance() {
    return g_instance;
}

// No settings switch applies here: with a live instance every event goes out, and absent data is
// passed on as absent.
void AnalyticsManager::TrackBase(const std::string& eventName,
                                 const std::optional<AnalyticsParams>& data) {
    if (AnalyticsManager* self = Instance())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackEvent(eventName, data); });
}

void AnalyticsManager::TrackScreen(const std::string& screenName) {
    AnalyticsManager* self = Instance();
    if (self && self->homeScreen())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackScreen(screenName); });
}

void AnalyticsManager::TrackLogin(const std::string& socialNetwork) {
    AnalyticsManager* self = Instance();
    if (self && self->login())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackLogin(socialNetwork); });
}

void AnalyticsManager::TrackInvite(int amount, const std::string& socialNetwork) {
    AnalyticsManager* self = Instance();
    if (self && self->invite())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackInvite(amount, socialNetwork); });
}

void AnalyticsManager::TrackShare(const std::string& socialNetwork) {
    AnalyticsManager* self = Instance();
    if (self && self->share())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackShare(socialNetwork); });
}

void AnalyticsManager::TrackLevelProgression(int currentLevel) {
    AnalyticsManager* self = Instance();
    if (!self)
        return;
    const std::optional<std::vector<int>> levels = self->levelsToTrack();
    // The level itself must be listed: with 5, 10 and 20 in the list, level 10 is sent and level
    // 11 is not.
    if (!levels || std::find(levels->begin(), levels->end(), currentLevel) == levels->end())
        return;
    fanOut(*self, [&](IAnalyticsController& c) { c.TrackLevelProgression(currentLevel); });
}

void AnalyticsManager::TrackMovesAdded() {
    AnalyticsManager* self = Instance();
    if (self && self->movesAdded())
        fanOut(*self, [](IAnalyticsController& c) { c.TrackMovesAdded(); });
}

void AnalyticsManager::TrackObtainedCoins(const std::string& origin, int coins) {
    AnalyticsManager* self = Instance();
    if (self && self->coinsAdded())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackObtainedCoins(origin, coins); });
}

void AnalyticsManager::TrackRate(const std::string& origin) {
    AnalyticsManager* self = Instance();
    if (self && self->rate())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackRate(origin); });
}

// Shares the rate switch with TrackRate, so the popup and the rating are turned on or off
// together.
void AnalyticsManager::TrackShowRatePopup(const std::string& origin) {
    AnalyticsManager* self = Instance();
    if (self && self->rate())
        fanOut(*self, [&](IAnalyticsController& c) { c.TrackShowRatePopup(origin); });
}

// Only raises a flag. Several calls before the next update leave one raised flag and so count as
// one step.
void AnalyticsManager::TrackInterstitial() {
    AnalyticsManager* self = Instance();
    if (self && !self->numberOfInterstitialsToTrack().empty())
        self->mustTrackInterstitial_ = true;
}

void AnalyticsManager::TrackRewardedVideo() {
    AnalyticsManager* self = Instance();
    if (self && !self->numberOfRewardedToTrack().empty())
        self->mustTrackRewarded_ = true;
}

std::string_view AnalyticsManager::ToString(CrossPromoEvent promoEvent) {
    switch (promoEvent) {
    case CrossPromoEvent::NotAvailable:
        return "NotAvailable";
    case CrossPromoEvent::Shown:
        return "Shown";
    case CrossPromoEvent::Downloaded:
        return "Downloaded";
    }
    return "";
}

void AnalyticsManager::TrackCrossPromo(CrossPromoEvent promoEvent,
                                       const std::optional<std::string>& bundle) {
    AnalyticsManager* self = Instance();
    if (!self)
        return;
    AnalyticsParams params;
    if (bundle)
        params.emplace("bundle", *bundle);
    const std::string name = "CrossPromo_" + std::string(ToString(promoEvent));
    // Always holds a map, an empty one when no bundle was given, whereas retention events pass
    // nullopt. Shown goes out as "CrossPromo_Shown".
    const std::optional<AnalyticsParams> data(std::move(params));
    fanOut(*self, [&](IAnalyticsController& c) { c.TrackEvent(name, data); });
}

// awake hands this function to AdViewTracking, so ad views arrive here without a bus message. It
// has its own settings switch.
void AnalyticsManager::TrackAdView4LTV(const std::string& networkName, const std::string& adType,
                                       const std::string& placement,
                                       const std::optional<std::string>& size) {
    AnalyticsManager* self = Instance();
    if (!self || !self->analyticsSettings() || !self->analyticsSettings()->trackAdView4LTV)
        return;
    Engine::Log::info("[Oskel] Calling " + std::to_string(self->analyticsControllers_.size()) +
                      " controllers for analytics.");
    fanOut(*self, [&](IAnalyticsController& c) {
        c.TrackAdView4LTV(networkName, adType, placement, size);
    });
}

std::string_view AnalyticsManager::RetentionPlatformSuffix() {
    switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
        return "_ios";
    case Engine::RuntimePlatform::Android:
        return "_android";
    // Day 7 becomes "Retention_Day_7_android" on Android and "Retention_Day_7_" on a platform not
    // named above.
    default:
        return "_";
    }
}

// --- Milestone counters ---------------------------------------------------------------------

void AnalyticsManager::countStep(std::string_view key, const std::vector<int>& milestones,
                                 std::string_view logPrefix, bool interstitial) {
    // The stored number covers the earlier ads, so this ad's own position is one more, starting at
    // 1.
    const int count = Norvell::PlayerPrefs::GetInt(key, 0) + 1;
    const bool development = Engine::Application::isDevelopmentBuild();
    for (int milestone : milestones) {
        // Development builds reach every milestone ten times sooner.
        const int threshold = development ? milestone / 10 : milestone;
        // The match is exact, so a milestone is reported only on the step that lands on it. A
        // milestone of 30 matches at count 3 in a development build and at 30 elsewhere; the
        // division drops the remainder, so 35 also gives 3.
        if (threshold != count)
            continue;
        Engine::Log::info(std::string(logPrefix) + std::to_string(milestone));
        // Controllers receive the configured milestone rather than the count, so a development
        // build reports 30 at the third ad.
        fanOut(*this, [&](IAnalyticsController& c) {
            if (interstitial)
                c.TrackInterstitial(milestone);
            else
                c.TrackRewardedVideo(milestone);
        });
        // One milestone at most per step: a duplicate, or another with the same threshold, is
        // passed over.
        break;
    }
    // Stored whether or not a milestone matched, as the count would otherwise never advance.
    Norvell::PlayerPrefs::SetInt(key, count);
}

void AnalyticsManager::TrackInterstitial_() {
    countStep(InterstitialsCountKey, numberOfInterstitialsToTrack(), "Kobu: Interstitial Event ",
              true);
}

void AnalyticsManager::TrackRewarded_() {
    countStep(RewardedCountKey, numberOfRewardedToTrack(), "Kobu: Rewarded Event ", false);
}

// --- Retention ------------------------------------------------------------------------------

void AnalyticsManager::TrackRetentionDay(int day) {
    const std::string name =
        "Retention_Day_" + std::to_string(day) + std::string(RetentionPlatformSuffix());
    fanOut(*this, [&](IAnalyticsController& c) { c.TrackEvent(name, std::nullopt); });
}

// Makes one walk per start of the manager and then ends. Catching here keeps a failed walk from
// leaving the coroutine as an exception.
Engine::Routine AnalyticsManager::CheckRetentionTracking() {
    co_await Engine::WaitForSeconds{RetentionCheckDelaySeconds};
    try {
        RunRetentionWalk();
    } catch (const std::exception& failure) {
        // The keys written before the failure stay.
        Engine::Log::error(failure.what());
    }
}

// The first walk only stores a due date for each configured day; later walks compare those dates
// with today. The value under FirstStartRetentionKey tells them apart: 0 until the first walk has
// finished, 1 afterwards.
void AnalyticsManager::RunRetentionWalk() {
    const int first = Norvell::PlayerPrefs::GetInt(FirstStartRetentionKey, 0);
    Engine::Log::info("Kobu: Retention Event First Start = " + std::to_string(first));
    const std::chrono::local_days today{Engine::WallClock::today()};
    for (int day : dayToTrackRetention()) {
        const std::string key = retentionKey(day);
        if (first == 0) {
            // Days count from the first walk: if that ran on 1 March, day 7 falls due on 8 March.
            const std::string due = Engine::WallClock::formatDate(
                std::chrono::year_month_day{today + std::chrono::days{day}});
            Norvell::PlayerPrefs::SetString(key, due);
            Engine::Log::info("Kobu: Retention Event Set for = " + due);
            continue;
        }
        const std::optional<std::string> due = Norvell::PlayerPrefs::GetString(key);
        // A day whose event was sent has no date left, and a day added to the settings after the
        // first walk never got one.
        if (!due || due->empty())
            continue;
        // The dates sort as text; a clock set back leaves a due day waiting until it is reached.
        if (lowerCase(Engine::WallClock::formatDate(std::chrono::year_month_day{today})) <
            lowerCase(*due))
            continue;
        Engine::Log::info("Kobu: Retention Event Day " + std::to_string(day));
        // Removed before sending, so a controller that throws during the fan-out does not make a
        // later walk send the event again.
        Norvell::PlayerPrefs::DeleteKey(key);
        TrackRetentionDay(day);
        // One event per walk. With days 1, 3 and 7 all unsent and a return on day 4, this walk
        // sends day 1 and leaves day 3 for the next start.
        break;
    }
    // Set only after the loop has stored every date. If a write throws earlier, the value stays 0
    // and the next walk sets the dates afresh, counted from its own day.
    if (first == 0)
        Norvell::PlayerPrefs::SetInt(FirstStartRetentionKey, 1);
}

// --- Consent watch --------------------------------------------------------------------------

void AnalyticsManager::ApplyConsent() {
    if (!settings)
        return;
    // Consent matters only where GDPR applies; elsewhere the controllers run without it.
    const bool allowed = !GDPRManager::IsGDPRApplicable() || GDPRManager::IsAnalyticsConsent();
    for (AnalyticsProviders provider : settings->analyticsProviders) {
        // Firebase stays outside this watch: whatever the consent, it is neither created nor
        // removed here.
        if (provider == AnalyticsProviders::Firebase)
            continue;
        if (allowed) {
            // The pass repeats, so an existing controller is never added twice; it is only
            // initialized if that has not happened yet.
            if (IAnalyticsController* existing = FindAnalyticsController(gameObject(), provider)) {
                if (!existing->IsInitialized())
                    InitAnalyticsController(*existing);
            } else {
                AddAnalyticsController(gameObject(), provider);
            }
        } else if (IAnalyticsController* leaving =
                       RemoveAnalyticsController(gameObject(), provider)) {
            // The list holds raw pointers, so a removed controller has to leave it here, before a
            // later fanOut could call it.
            UnregisterAnalyticsController(leaving);
        }
    }
}

Engine::Routine AnalyticsManager::CheckGDPRConsentChange() {
    for (;;) {
        // The first pass comes before the first wait, so controllers need not wait out an
        // interval. A change of consent is picked up by the next pass, up to 15 seconds later.
        ApplyConsent();
        co_await Engine::WaitForSecondsRealtime{ConsentWatchIntervalSeconds};
    }
}

// --- Bus handlers ---------------------------------------------------------------------------

void AnalyticsManager::OnTrackScreen(const Message& message) {
    // A missing name gets a fixed substitute instead of dropping the event; the login, share,
    // invite and rate handlers do the same with their texts.
    TrackScreen(message.payload().getString("screenName").value_or("ScreenName"));
}

void AnalyticsManager::OnTrackLogin(const Message& message) {
    TrackLogin(message.payload().getString("socialNetwork").value_or("Facebook"));
}

void AnalyticsManager::OnTrackShare(const Message& message) {
    TrackShare(message.payload().getString("socialNetwork").value_or("SocialNetwork"));
}

void AnalyticsManager::OnTrackInvite(const Message& message) {
    const MessageData& payload = message.payload();
    const MessageData::IntReading amount = payload.readInt("amount", 1);
    // An amount of the wrong kind counts as one invitation, the same number readInt is given as
    // its fallback.
    TrackInvite(amount.wrongKind ? 1 : amount.value,
                payload.getString("socialNetwork").value_or("SocialNetwork"));
}

void AnalyticsManager::OnTrackRate(const Message& message) {
    TrackRate(message.payload().getString("origin").value_or("Rate"));
}

void AnalyticsManager::OnTrackLevelProgression(const Message& message) {
    // Checked before the payload is read, so without a level list a malformed level raises no
    // warning.
    if (!message.data || !levelsToTrack())
        return;
    const MessageData::IntReading level = message.data->readInt("level", 0);
    if (level.wrongKind)
        Engine::Log::warning("AnalyticsManager.TrackLevelProgression: Incorrect level format");
    TrackLevelProgression(level.value);
}

void AnalyticsManager::OnTrackMovesAdded(const Message&) {
    TrackMovesAdded();
}

void AnalyticsManager::OnTrackObtainedCoins(const Message& message) {
    if (!message.data)
        return;
    // The origin has no substitute: without it the message is dropped. A bad coins value only
    // causes a warning, and one of the wrong kind is sent as 0.
    const std::optional<std::string> origin = message.data->getString("origin");
    if (!origin)
        return;
    const MessageData::IntReading coins = message.data->readInt("coins", 0);
    if (coins.wrongKind || !message.data->has("coins"))
        Engine::Log::warning(
            "AnalyticsManager.TrackObtainedCoins: Incorrect obtained coins format");
    TrackObtainedCoins(*origin, coins.wrongKind ? 0 : coins.value);
}

void AnalyticsManager::OnTrackInterstitial(const Message&) {
    TrackInterstitial();
}

void AnalyticsManager::OnTrackRewardedVideo(const Message&) {
    TrackRewardedVideo();
}

void AnalyticsManager::registerObservers() {
    using Handler = void (AnalyticsManager::*)(const Message&);
    const std::pair<std::string_view, Handler> table[] = {
        {TrackScreenMessageID, &AnalyticsManager::OnTrackScreen},
        {TrackLoginMessageID, &AnalyticsManager::OnTrackLogin},
        {TrackShareMessageID, &AnalyticsManager::OnTrackShare},
        {TrackInviteMessageID, &AnalyticsManager::OnTrackInvite},
        {TrackRateMessageID, &AnalyticsManager::OnTrackRate},
        {TrackLevelProgressionMessageID, &AnalyticsManager::OnTrackLevelProgression},
        {TrackMovesAddedMessageID, &AnalyticsManager::OnTrackMovesAdded},
        {TrackObtainedCoinsMessageID, &AnalyticsManager::OnTrackObtainedCoins},
        {TrackInterstitialMessageID, &AnalyticsManager::OnTrackInterstitial},
        {TrackRewardedVideoMessageID, &AnalyticsManager::OnTrackRewardedVideo},
    };
    for (const auto& [id, handler] : table) {
        MessageObserver observer = MessageObserver::Bind(this, handler);
        MessageManager::main().AddObserver(id, observer);
        // Moved only after the bus has been given the observer, since its content cannot be relied
        // on after the move. The ID views stay valid because they refer to string literals.
        observers_.emplace_back(id, std::move(observer));
    }
}

void AnalyticsManager::removeObservers() {
    for (const auto& [id, observer] : observers_)
        MessageManager::main().RemoveObserver(id, observer);
    observers_.clear();
}

// --- Lifecycle ------------------------------------------------------------------------------

void AnalyticsManager::awake() {
    // A second manager destroys its whole object. Its isInstance_ stays false, so its start, pause
    // and quit handlers do nothing.
    if (g_instance && g_instance != this) {
        Engine::GameObject::destroy(&gameObject());
        return;
    }
    g_instance = this;
    isInstance_ = true;
    AdViewTracking::SetTracker(&AnalyticsManager::TrackAdView4LTV);
}

void AnalyticsManager::start() {
    if (!isInstance_)
        return;
    if (!settings)
        if (auto* logo = getComponentInParent<LogoSceneManager>())
            settings = logo->sharedSettings();
    // Stopping here leaves the instance in place: the static Track functions still reach any
    // controller that registers, but bus messages, retention and the consent watch stay off.
    if (!settings || !settings->LoadAnalyticsModule)
        return;
    // An empty provider list is accepted when a Kochava configuration prefab is named.
    if (settings->analyticsProviders.empty() && settings->KochavaConfigurationPrefab.empty()) {
        Engine::Log::error("No Analytics Providers selected on Settings file!");
        return;
    }
    startCoroutine(CheckGDPRConsentChange());
    startCoroutine(CheckRetentionTracking());
    registerObservers();
}

void AnalyticsManager::update() {
    if (mustTrackInterstitial_) {
        // Lowered before the step, so a request made during the fan-out raises it again for a
        // later update instead of being wiped.
        mustTrackInterstitial_ = false;
        TrackInterstitial_();
    }
    if (mustTrackRewarded_) {
        mustTrackRewarded_ = false;
        TrackRewarded_();
    }
}

void AnalyticsManager::onDestroy() {
    removeObservers();
    // A duplicate being destroyed must not clear the live manager's pointer or its ad view
    // tracker.
    if (g_instance == this) {
        g_instance = nullptr;
        AdViewTracking::SetTracker({});
    }
    isInstance_ = false;
}

AnalyticsManager::~AnalyticsManager() {
    // Also when the object goes without its destroy being carried out (a runtime torn down);
    // the bus drops the observers of an owner that is gone by itself.
    if (g_instance == this) {
        g_instance = nullptr;
        AdViewTracking::SetTracker({});
    }
}

void AnalyticsManager::flushPreferences() {
    // The lambda captures nothing, so it does not depend on this manager still existing when it
    // runs.
    Dispatcher::InvokeAsync([] { Norvell::PlayerPrefs::Flush(); });
}

// Flushes on pausing and on resuming alike, since the argument is ignored.
void AnalyticsManager::onApplicationPause(bool /*paused*/) {
    if (isInstance_)
        flushPreferences();
}

void AnalyticsManager::onApplicationQuit() {
    if (isInstance_)
        flushPreferences();
}

} // namespace Oskel

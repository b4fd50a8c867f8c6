#pragma once

// The single entry point for advertisements. It talks to no ad network itself: every network
// is an adapter (an IAdManager component on this manager's own object) that registers here when
// it starts. The manager decides whether an interstitial may be shown at all, picks the adapter
// that serves each request, and relays each outcome back to the caller through the main-thread
// dispatcher, posting the music pause/resume and analytics messages around full-screen ads.
//
// The public operations are class-wide: they act on the one live instance and report nothing
// shown when there is none, so callers never hold a reference to the manager. The game's own
// requests (AdRequests) reach it too: it registers as their live handler while it is live.
//
// It lives on an object named "Advertisement" among the framework managers the start-up scene
// creates, and finds the settings through the LogoSceneManager above it.

#include "ads/AdRequestHandler.h"
#include "ads/AdTypes.h"
#include "ads/AdvertisementProviders.h"
#include "ads/IAdManager.h"
#include "framework/Message.h"
#include "framework/MessageIds.h"
#include "framework/MessageObserver.h"
#include "framework/OskelSettings.h"
#include "platform/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Oskel {

class AdvertisementManager : public Engine::Component {
public:
    enum class MediationType { FirstServed = 0, Sequential = 1, Random = 2 };

    static constexpr std::string_view ObjectName = "Advertisement";

    // The bus catalogue's IDs, under the names the manager gives them.
    static constexpr std::string_view ShowInterstitialMessageID =
        MessageIds::AdvertisementManager::ShowInterstitial;
    static constexpr std::string_view ShowRewardedMessageID =
        MessageIds::AdvertisementManager::ShowRewarded;
    static constexpr std::string_view PauseMusicMessageID =
        MessageIds::AdvertisementManager::PauseMusic;
    static constexpr std::string_view UnpauseMusicMessageID =
        MessageIds::AdvertisementManager::UnpauseMusic;
    static constexpr std::string_view BannerShownMessageID =
        MessageIds::AdvertisementManager::ShowBanner;
    static constexpr std::string_view RewardedAdDidCompleteWithReward =
        "AdvertisementManager.RewardedAdDidCompleteWithReward";
    static constexpr std::string_view GDPR_UserConsent = "AdvertisementManager.UserConsent";

    // The framework preferences key counting interstitial requests made without a level.
    static constexpr std::string_view LevelsKey = "OSKEL_levels";
    static constexpr float BannerHeightInPixels = 80.0f;
    // Posted with no payload; their meaning belongs to the analytics manager.
    static constexpr std::string_view AnalyticsTrackInterstitialID =
        MessageIds::AnalyticsManager::TrackInterstitial;
    static constexpr std::string_view AnalyticsTrackRewardedVideoID =
        MessageIds::AnalyticsManager::TrackRewardedVideo;

    // --- Scene set-up (editor data) ---------------------------------------------------------
    // The settings asset; when none, taken at start from the LogoSceneManager above.
    std::shared_ptr<const OskelSettings> settings;
    bool usePrimesSelector = true;
    MediationType mediationType = MediationType::FirstServed;

    // --- Instance properties ----------------------------------------------------------------
    // Each reads the settings; without settings every switch reads as off.
    bool EnableInterstitial() const;
    bool EnableRewardedVideo() const;
    bool EnableBanner() const;
    int Level() const;
    BannerPosition bannerPosition() const;
    int videoRewardAmount() const;
    bool UsePrimesSelector() const { return usePrimesSelector; }

    // Adds an adapter: inserted at the smaller of its Order and the list's length, or made the
    // fallback when its Order is negative. Called on the manager an adapter finds on its object.
    void RegisterAdManager(IAdManager* adManager);

    // The registered adapters in the order they are asked, and the fallback (or none).
    const std::vector<IAdManager*>& adManagers() const { return adManagers_; }
    IAdManager* fallbackManager() const { return fallbackManager_; }
    int nextIndexForInterstitial() const { return nextIndexForInterstitial_; }
    int nextIndexForRewarded() const { return nextIndexForRewarded_; }
    int nextIndexForBanner() const { return nextIndexForBanner_; }

    // --- Class-wide operations: act on the live instance ----------------------------------
    // The live manager; none before one woke and after it is destroyed.
    static AdvertisementManager* Instance();

    static bool IsInterstitialReady();
    // The interstitial gate; advances "OSKEL_levels" when currentLevel is 0 or less.
    static bool WillShowInterstitial(int currentLevel);
    // Level-gated request: false, and no callback, when the gate refuses.
    static bool ShowInterstitial(int currentLevel, InterstitialCallback callback,
                                 InterstitialKind kind);
    // Zone request, gated by the caller's own permission; no level gate.
    static bool ShowInterstitial(IAdPermission& adPermission, InterstitialCallback callback,
                                 const std::string& zone);
    static bool IsRewardedVideoReady();
    static bool ShowRewardedVideo(RewardedAdCallback callback);
    static bool IsBannerReady();
    static bool ShowBanner();
    static void HideBanner();
    static float GetBannerHeightInPixels() { return BannerHeightInPixels; }
    // Test hooks: the adapter at that position of the registered list, when there is one.
    static void ShowConsentWindow(int index);
    static void ShowAdvertisementTest(int index);

    // A number below 4 counts as prime; otherwise trial division up to ceil(sqrtf(number)).
    static bool IsPrimeNumber(int number);

    // Bus handlers for ShowInterstitialMessageID and ShowRewardedMessageID.
    void OnShowInterstitialMessage(const Message& message);
    void OnShowRewardedMessage(const Message& message);

    ~AdvertisementManager() override;

    // Kept so that they can be removed when the manager is disabled.
    MessageObserver showInterstitialMessageObserver;
    MessageObserver showRewardedMessageObserver;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2 };
    using InterstitialHandOver = std::function<void(IAdManager&, InterstitialCallback)>;

    // What the game's requests (AdRequests) reach while this manager is live.
    class Requests final : public AdRequestHandler {
    public:
        bool ShowInterstitial(int currentLevel, InterstitialCallback callback,
                              InterstitialKind kind) override;
        bool IsInterstitialReady() override;
        bool IsRewardedVideoReady() override;
        bool ShowRewardedVideo(RewardedAdCallback callback) override;
        bool ShowBanner() override;
        void HideBanner() override;
        float BottomBannerRoom() override;
    };

    static IAdManager* adapterAt(int index);
    static bool offerCrossPromo(const InterstitialCallback& callback);
    static bool isReady(IAdManager& adapter, AdKind kind);
    static void postFrom(const AdvertisementManager* sender, std::string_view messageID);

    void startUp();
    void leave();
    void flushPreferences();

    bool searchInterstitial(InterstitialCallback callback, const InterstitialHandOver& handOver);
    bool searchRewarded(RewardedAdCallback callback);
    bool searchBanner();
    // Asks each adapter once, from the kind's start position round; the one that is ready, else
    // the fallback when it is ready, else none.
    IAdManager* pickAdapter(AdKind kind);
    bool anyReady(AdKind kind);
    int startIndexFor(AdKind kind) const;
    // Moves a start position by the mediation type, from the old position.
    void advanceStartIndex(int& index) const;

    InterstitialCallback interstitialRelay(InterstitialCallback callback);
    RewardedAdCallback rewardedRelay(RewardedAdCallback callback);
    void post(std::string_view messageID);

    std::vector<IAdManager*> adManagers_;
    IAdManager* fallbackManager_ = nullptr;
    int nextIndexForInterstitial_ = 0;
    int nextIndexForRewarded_ = 0;
    int nextIndexForBanner_ = 0;
    // A second manager destroys its own object and stays out of everything.
    bool duplicate_ = false;
    Requests requests_;
};

} // namespace Oskel

#pragma once

// The adapter of the mediation network. It drives the game's stand-in ad network (the machine
// has no mediation SDK), which offers the same operations and raises the same events; viewed
// ads go to lifetime-value tracking and each impression's revenue to the attribution service.

#include "ads/adapters/AdNetworkAdapter.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class StandInAdNetwork;
struct StandInAdError;
struct StandInImpression;
} // namespace Engine

namespace Oskel {

class IronsourceManager : public AdNetworkAdapter {
public:
    static constexpr std::string_view k_networkName = "ironSource";
    // Seconds before an interstitial that failed with a retryable code is asked for again.
    static constexpr float ReloadDelaySeconds = 60.0f;

    // Whether data-protection rules apply and whether the terms were accepted; the consent
    // flow's answers unless a test sets others.
    struct ConsentRules {
        std::function<bool()> isApplicable;
        std::function<bool()> isTermsOfServiceAccepted;
    };

    IronsourceManager();

    bool isInitialized = false;
    ZonesByKind zonesByKind = defaultZonesByKind();
    ConsentRules consentRules;

    std::string AppKeyAndroid() const;
    std::string AppKeyIOS() const;

    bool isInterstitialReady() override;
    bool IsRewardedVideoReady() override;
    bool IsBannerReady() override { return true; }
    void ShowInterstitialByZone(const std::string& zone,
                                InterstitialCallback resultCallback) override;
    void ShowInterstitialByKind(InterstitialKind kind,
                                InterstitialCallback resultCallback) override;
    void ShowRewardedVideo(RewardedAdCallback resultCallback) override;
    void ShowMediationTest() override;
    void ShowConsentWindow() override {}
    void ShowBanner(BannerPosition bannerPosition) override;
    void HideBanner() override;

    bool bannerLoaded() const { return _bannerLoaded; }
    const std::string& bannerPlacement() const { return _bannerPlacement; }
    const std::string& interstitialPlacement() const { return _interstitialPlacement; }

protected:
    void onRegistered() override;
    bool deactivatesObjectWhenUnlisted() const override { return true; }
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    void Initialize();
    void subscribe();
    Engine::StandInAdNetwork* network() const { return _network.get(); }

    void onInitializationCompleted();
    void onRewardedVideoOpened();
    void onRewardedVideoClosed();
    void onRewardedVideoRewarded(const std::string& placement, double amount);
    void onRewardedVideoShowFailed(const Engine::StandInAdError& error);
    void onInterstitialLoadFailed(const Engine::StandInAdError& error);
    void onInterstitialShowSucceeded();
    void onInterstitialShowFailed(const Engine::StandInAdError& error);
    void onInterstitialClosed();
    void onBannerLoaded();
    void onBannerLoadFailed(const Engine::StandInAdError& error);
    void onImpressionSucceeded(const Engine::StandInImpression& impression);

    Engine::Routine reloadInterstitialLater();

    Engine::Handle<Engine::StandInAdNetwork> _network;
    std::vector<std::function<void()>> _unsubscribe;
    std::string _interstitialPlacement;
    bool _bannerLoaded = false;
    std::string _bannerPlacement;
};

// The two log lines of a network error; the code is written twice, as the network's own log
// format has it.
void LogIronSourceError(int code, const std::string& description);

} // namespace Oskel

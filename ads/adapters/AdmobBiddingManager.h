#pragma once

// Placeholder adapter of a bidding network this build does not connect to. It keeps an
// interstitial request's callback and never calls it; its load handlers are wired to nothing.

#include "ads/adapters/AdNetworkAdapter.h"

#include <string>
#include <utility>
#include <vector>

namespace Oskel {

class AdmobBiddingManager : public AdNetworkAdapter {
public:
    // What an event's sender describes about itself: one line per property.
    using SenderInfo = std::vector<std::string>;

    AdmobBiddingManager() : AdNetworkAdapter(AdvertisementProviders::AdMobBidding) {}

    std::string adUnitBannerId;
    std::string adUnitInterstitialId;
    std::string adUnitRewardedId;
    bool isInitialized = false;
    bool bannerLoaded = false;

    std::string AppKeyAndroid() const;
    std::string AppKeyIOS() const;
    std::string BannerKeyAndroid() const;
    std::string InterstitialKeyAndroid() const;
    std::string RewardedKeyAndroid() const;
    std::string BannerKeyiOS() const;
    std::string InterstitialKeyiOS() const;
    std::string RewardedKeyiOS() const;

    bool isInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    bool IsBannerReady() override { return false; }
    void ShowInterstitialByZone(const std::string&, InterstitialCallback resultCallback) override {
        interstitialCallback = std::move(resultCallback);
    }
    void ShowInterstitialByKind(InterstitialKind, InterstitialCallback) override {}
    void ShowRewardedVideo(RewardedAdCallback) override {}
    void ShowMediationTest() override {}
    void ShowConsentWindow() override {} // not supported
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}

    void HandleOnInterstitialAdLoaded(const SenderInfo& sender);
    void HandleOnRewardedAdLoaded(const SenderInfo& sender);
    void HandleOnBannerAdLoaded();

    void InitGDPR(bool /*GDPRAccepted*/) {}
    void SetRewardedDelegates() {}
    void SetInterstitialDelegates() {}
    void SetBannerDelegates() {}
    void LoadRewarded() {}
    void LoadInterstitial() {}

protected:
    bool deactivatesObjectWhenUnlisted() const override { return true; }
};

} // namespace Oskel

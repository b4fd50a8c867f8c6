#pragma once

// Placeholder adapter of a network this build does not connect to. Rewarded videos answer
// ready in a development build; requests are taken and never report a result. Banners, the
// test screen and the consent screen are not supported.

#include "ads/adapters/AdNetworkAdapter.h"

#include <utility>

namespace Oskel {

class ChartboostManager : public AdNetworkAdapter {
public:
    ChartboostManager() : AdNetworkAdapter(AdvertisementProviders::Chartboost) {}

    bool isInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override;
    bool IsBannerReady() override { return false; } // not supported
    void ShowInterstitialByZone(const std::string&, InterstitialCallback resultCallback) override {
        interstitialCallback = std::move(resultCallback);
    }
    void ShowInterstitialByKind(InterstitialKind, InterstitialCallback resultCallback) override {
        interstitialCallback = std::move(resultCallback);
    }
    void ShowRewardedVideo(RewardedAdCallback resultCallback) override {
        rewardedAdCallback = std::move(resultCallback);
    }
    void ShowMediationTest() override {}        // not supported
    void ShowConsentWindow() override {}        // not supported
    void ShowBanner(BannerPosition) override {} // not supported
    void HideBanner() override {}               // not supported
};

} // namespace Oskel

#pragma once

// Placeholder adapter of the engine vendor's network, which this build does not connect to.
// It claims a banner is ready and shows nothing, so a banner search that reaches it ends there.

#include "ads/adapters/AdNetworkAdapter.h"

#include <functional>
#include <string>

namespace Oskel {

class EngineAdsManager : public AdNetworkAdapter {
public:
    EngineAdsManager() : AdNetworkAdapter(AdvertisementProviders::EngineAds) {}

    std::string GoogleGameID() const;
    std::string AppleGameID() const;

    bool isInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    bool IsBannerReady() override { return true; }
    void ShowInterstitialByZone(const std::string&, InterstitialCallback) override {}
    void ShowInterstitialByKind(InterstitialKind, InterstitialCallback) override {}
    void ShowRewardedVideo(RewardedAdCallback) override {}
    void ShowMediationTest() override {} // not supported
    void ShowConsentWindow() override {} // not supported
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}

    void ShowInterstitial(const std::function<void(AdResult)>& /*resultCallback*/) {}
};

} // namespace Oskel

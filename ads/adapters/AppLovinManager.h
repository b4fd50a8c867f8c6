#pragma once

// Placeholder adapter of a network this build does not connect to. In a development build it
// answers ready to everything and takes each request, so the manager's hand-over can be
// watched; a request it takes never reports a result.

#include "ads/adapters/AdNetworkAdapter.h"

#include <string>

namespace Oskel {

class AppLovinManager : public AdNetworkAdapter {
public:
    AppLovinManager() : AdNetworkAdapter(AdvertisementProviders::AppLovin) {}

    bool isInterstitialReady() override;
    bool IsRewardedVideoReady() override;
    bool IsBannerReady() override;
    void ShowInterstitialByZone(const std::string& zone,
                                InterstitialCallback resultCallback) override;
    void ShowInterstitialByKind(InterstitialKind kind,
                                InterstitialCallback resultCallback) override;
    void ShowRewardedVideo(RewardedAdCallback resultCallback) override;
    void ShowMediationTest() override {}
    void ShowConsentWindow() override {} // not supported
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}

    // The zone of the request it took last.
    const std::string& zone() const { return _zone; }

private:
    std::string _zone;
};

} // namespace Oskel

#pragma once

// Placeholder adapter of a network this build does not connect to: nothing is ever ready and
// every request does nothing.

#include "ads/adapters/AdNetworkAdapter.h"

namespace Oskel {

class LabCaveManager : public AdNetworkAdapter {
public:
    LabCaveManager() : AdNetworkAdapter(AdvertisementProviders::LabCave) {}

    bool isInitialized = false;
    ZonesByKind zonesByKind = defaultZonesByKind();

    std::string AppKeyAndroid() const;
    std::string AppKeyIOS() const;

    bool isInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
    bool IsBannerReady() override { return false; }
    void ShowInterstitialByZone(const std::string&, InterstitialCallback) override {}
    // Looks the placement up, as a connected network would, and goes no further.
    void ShowInterstitialByKind(InterstitialKind kind, InterstitialCallback) override;
    void ShowRewardedVideo(RewardedAdCallback) override {}
    void ShowMediationTest() override {}
    void ShowConsentWindow() override {} // not supported
    void ShowBanner(BannerPosition) override {}
    void HideBanner() override {}
};

} // namespace Oskel

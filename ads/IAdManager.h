#pragma once

// The contract every ad network adapter offers the advertisement manager, in the order the
// manager knows it. An adapter reports what became of a request through the callback it was
// handed: an interstitial with Shown (optional) and then one of Closed, Failed, Skipped or
// NotReady; a rewarded video with Rewarded when the reward is earned and Closed when it closes,
// or Failed. Reports arrive on the main thread.

#include "ads/AdTypes.h"

#include <string>

namespace Oskel {

class IAdManager {
public:
    virtual ~IAdManager() = default;

    // The position of the adapter's provider in the settings' provider list; -1 when absent.
    virtual int Order() const = 0;
    virtual bool isInterstitialReady() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual bool IsBannerReady() = 0;
    virtual void ShowInterstitialByZone(const std::string& zone,
                                        InterstitialCallback resultCallback) = 0;
    virtual void ShowInterstitialByKind(InterstitialKind kind,
                                        InterstitialCallback resultCallback) = 0;
    virtual void ShowRewardedVideo(RewardedAdCallback resultCallback) = 0;
    virtual void ShowMediationTest() = 0;
    virtual void ShowConsentWindow() = 0;
    virtual void ShowBanner(BannerPosition bannerPosition) = 0;
    virtual void HideBanner() = 0;
};

// A caller's own gate for a zone interstitial.
class IAdPermission {
public:
    virtual ~IAdPermission() = default;
    virtual bool CanShow(const std::string& zone) = 0;
};

} // namespace Oskel

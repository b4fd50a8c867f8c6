#pragma once

// What a running advertisement manager offers to the class-wide ad requests (AdRequests.h).
// The manager registers itself while it lives; callbacks always run on the main thread.

#include "ads/AdTypes.h"

namespace Oskel {

class AdRequestHandler {
public:
    virtual ~AdRequestHandler() = default;

    virtual bool ShowInterstitial(int currentLevel, InterstitialCallback callback,
                                  InterstitialKind kind) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual bool ShowRewardedVideo(RewardedAdCallback callback) = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The height (canvas units) the banner takes at the bottom of the screen while banners are
    // on there; 0 when they are off or at the top.
    virtual float BottomBannerRoom() { return 0; }
};

} // namespace Oskel

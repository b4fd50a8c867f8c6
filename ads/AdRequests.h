#pragma once

// The game's only way to ask for advertisements. Each request acts on the one live
// advertisement manager; callers need no reference to it. While no manager is live (before
// the start-up scene created it, after it is gone, or in a build without advertising) every
// request answers that nothing was shown and no callback is ever called, so the table plays on
// without ads.
//
//     if (Oskel::AdRequests::IsRewardedVideoReady())
//         Oskel::AdRequests::ShowRewardedVideo([](Oskel::AdResult r, const std::string&, double) {
//             if (r == Oskel::AdResult::Rewarded) grantUndos();
//         });
//
// True from a Show request means an ad was handed over for showing; its outcome arrives later
// through the callback.

#include "ads/AdTypes.h"

namespace Oskel {

class AdRequestHandler;

namespace AdRequests {

// The manager calls Register when it comes to life and Unregister when it goes; a second
// manager does not replace the live one.
void Register(AdRequestHandler* manager);
void Unregister(AdRequestHandler* manager);
AdRequestHandler* LiveManager();

// Level-gated interstitial: `currentLevel` is the caller's own count; 0 or less asks the
// manager to count requests itself. False (and no callback) when the gate refuses.
bool ShowInterstitial(int currentLevel, InterstitialCallback callback, InterstitialKind kind);
bool IsInterstitialReady();
bool IsRewardedVideoReady();
bool ShowRewardedVideo(RewardedAdCallback callback);
bool ShowBanner();
void HideBanner();
// The room a bottom banner needs below the table, so the table's bottom bar can stay clear of
// it; 0 with no live manager or no bottom banner.
float BottomBannerRoom();

} // namespace AdRequests
} // namespace Oskel

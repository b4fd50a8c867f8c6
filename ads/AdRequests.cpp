/*
 * Forwards each ad request to one registered handler, held as a plain pointer that is not owned
 * here, and answers false or 0 while there is none.
 */
#include "ads/AdRequests.h"

#include "ads/AdRequestHandler.h"
#include "platform/Log.h"

namespace Oskel::AdRequests {
namespace {

AdRequestHandler* g_live = nullptr;

constexpr const char* kNotInitialized = "Oskel.AdvertisementManager has not been initialized.";

} // namespace

void Register(AdRequestHandler* manager) {
    if (!g_live)
        g_live = manager;
}

void Unregister(AdRequestHandler* manager) {
    // The comparison lets a manager that never became live unregister without harm: with A live,
    // Unregister(B) leaves A in place.
    if (g_live == manager)
        g_live = nullptr;
}

AdRequestHandler* LiveManager() {
    return g_live;
}

bool ShowInterstitial(int currentLevel, InterstitialCallback callback, InterstitialKind kind) {
    return g_live && g_live->ShowInterstitial(currentLevel, std::move(callback), kind);
}

bool IsInterstitialReady() {
    return g_live && g_live->IsInterstitialReady();
}

bool IsRewardedVideoReady() {
    return g_live && g_live->IsRewardedVideoReady();
}

bool ShowRewardedVideo(RewardedAdCallback callback) {
    return g_live && g_live->ShowRewardedVideo(std::move(callback));
}

bool ShowBanner() {
    // Unlike the interstitial and rewarded requests, which refuse silently, the banner calls log a
    // warning when no manager is live.
    if (!g_live) {
        Engine::Log::warning(kNotInitialized);
        return false;
    }
    return g_live->ShowBanner();
}

void HideBanner() {
    if (!g_live) {
        Engine::Log::warning(kNotInitialized);
        return;
    }
    g_live->HideBanner();
}

float BottomBannerRoom() {
    return g_live ? g_live->BottomBannerRoom() : 0;
}

} // namespace Oskel::AdRequests

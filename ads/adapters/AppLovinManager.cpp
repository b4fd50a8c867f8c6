/*
 * Readiness depends solely on whether this is a development build. A request by kind is turned
 * into one by zone, which records the zone and the callback.
 */
#include "ads/adapters/AppLovinManager.h"

#include "platform/Application.h"

namespace Oskel {

bool AppLovinManager::isInterstitialReady() {
    return Engine::Application::isDevelopmentBuild();
}

bool AppLovinManager::IsRewardedVideoReady() {
    return Engine::Application::isDevelopmentBuild();
}

bool AppLovinManager::IsBannerReady() {
    return Engine::Application::isDevelopmentBuild();
}

void AppLovinManager::ShowInterstitialByZone(const std::string& zone,
                                             InterstitialCallback resultCallback) {
    _zone = zone;
    interstitialCallback = std::move(resultCallback);
}

void AppLovinManager::ShowInterstitialByKind(InterstitialKind kind,
                                             InterstitialCallback resultCallback) {
    // The kind's own name becomes the zone, not a placement name from defaultZonesByKind: WinZone
    // is recorded as "WinZone", not "Winner".
    ShowInterstitialByZone(kindName(kind), std::move(resultCallback));
}

void AppLovinManager::ShowRewardedVideo(RewardedAdCallback resultCallback) {
    rewardedAdCallback = std::move(resultCallback);
}

} // namespace Oskel

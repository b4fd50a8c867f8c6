/*
 * Key getters read the ad unit and app keys from the settings found through the base class, and
 * the load handlers write what they receive to the log. No getter stores its result, so a key
 * follows the settings at the time of the call.
 */
#include "ads/adapters/AdmobBiddingManager.h"

#include "platform/Log.h"

namespace Oskel {
namespace {

// Writes one log entry per description, so an empty sender logs nothing.
void logSender(const AdmobBiddingManager::SenderInfo& sender) {
    for (const std::string& description : sender)
        Engine::Log::info("Sender Info:" + description + "\r\n");
}

// The pointer to member selects which string to read, which lets all the getters share one null
// check. Without settings the result is an empty string.
std::string read(const OskelSettings* settings, std::string OskelSettings::*key) {
    return settings ? settings->*key : std::string();
}

} // namespace

// Both app keys come from the AdMob_ fields, while the banner, interstitial and rewarded keys have
// AdMobBidding_ fields of their own.
std::string AdmobBiddingManager::AppKeyAndroid() const {
    return read(settings(), &OskelSettings::AdMob_AppKeyAndroid);
}
std::string AdmobBiddingManager::AppKeyIOS() const {
    return read(settings(), &OskelSettings::AdMob_AppKeyIOS);
}
std::string AdmobBiddingManager::BannerKeyAndroid() const {
    return read(settings(), &OskelSettings::AdMobBidding_BannerKeyAndroid);
}
std::string AdmobBiddingManager::InterstitialKeyAndroid() const {
    return read(settings(), &OskelSettings::AdMobBidding_InterstitialKeyAndroid);
}
std::string AdmobBiddingManager::RewardedKeyAndroid() const {
    return read(settings(), &OskelSettings::AdMobBidding_RewardedKeyAndroid);
}
std::string AdmobBiddingManager::BannerKeyiOS() const {
    return read(settings(), &OskelSettings::AdMobBidding_BannerKeyIOS);
}
std::string AdmobBiddingManager::InterstitialKeyiOS() const {
    return read(settings(), &OskelSettings::AdMobBidding_InterstitialKeyIOS);
}
std::string AdmobBiddingManager::RewardedKeyiOS() const {
    return read(settings(), &OskelSettings::AdMobBidding_RewardedKeyIOS);
}

void AdmobBiddingManager::HandleOnInterstitialAdLoaded(const SenderInfo& sender) {
    Engine::Log::info("HandleOnInterstitialAdLoaded event received");
    logSender(sender);
}

void AdmobBiddingManager::HandleOnRewardedAdLoaded(const SenderInfo& sender) {
    Engine::Log::info("HandleOnRewardedAdLoaded event received");
    logSender(sender);
}

void AdmobBiddingManager::HandleOnBannerAdLoaded() {
    Engine::Log::info("BannerAdLoadedEvent event received");
    bannerLoaded = true;
}

} // namespace Oskel

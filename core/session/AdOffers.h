#pragma once

// What the session asks of the advertising layer: the interstitial and the banner at the
// start of every game (the games that asked are counted in the preferences store), the banner
// out of the way of a window and back after it, and the rewarded-video offer window with the
// reports of a video that gave nothing.

#include "core/GameManager.h"

#include <functional>
#include <string>

namespace Cardora::Controller::Session {

class WindowRunner;

void hideBannerForWindow();
void showBannerAfterWindow();

class AdOffers {
public:
    AdOffers(GameManager& session, WindowRunner& windows);

    Model::Enum::RewardAdsType current() const { return _currentAdsType; }
    // The offer's text in the player's language: that of more undos unless the offer is of no
    // ads.
    std::string infoText() const;

    // The interstitial request (counted under GameManager::kLevelCounterKey) and the banner.
    void requestNewGameAds(const std::function<int()>& adsFromLevel);

    void offer(Model::Enum::RewardAdsType type);
    // Shows the video for the offer's subject; how it ended is reported through the session.
    void watch();
    // The offer window closes and comes back with the report for `state`.
    void report(Model::Enum::RewardAdsState state);
    void close();
    // The ads are gone for the session: the bottom panel takes back the banner's room.
    void noAdsRewarded();

private:
    GameManager& _session;
    WindowRunner& _windows;
    Model::Enum::RewardAdsType _currentAdsType = Model::Enum::RewardAdsType::None;
};

} // namespace Cardora::Controller::Session

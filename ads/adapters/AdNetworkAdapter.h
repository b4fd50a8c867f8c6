#pragma once

// What every network adapter shares: its provider, the settings of the advertisement manager
// above it, its Order in the settings' provider list, the callbacks of the request being served,
// and the start that registers it with that manager (or stands it down when its provider is not
// listed).

#include "ads/AdTypes.h"
#include "ads/AdvertisementProviders.h"
#include "ads/IAdManager.h"
#include "framework/OskelSettings.h"
#include "platform/Component.h"

#include <array>
#include <string>

namespace Oskel {

class AdNetworkAdapter : public Engine::Component, public IAdManager {
public:
    explicit AdNetworkAdapter(AdvertisementProviders provider) : _provider(provider) {}

    AdvertisementProviders provider() const { return _provider; }
    // The settings of the AdvertisementManager on this object or above; none without one.
    const OskelSettings* settings() const;
    // The first position of this adapter's provider in the settings' list; -1 when absent.
    int Order() const override;

    // The callbacks of the request being served; each new request replaces the previous one.
    InterstitialCallback interstitialCallback;
    RewardedAdCallback rewardedAdCallback;

protected:
    void start() override;
    // Runs once the adapter registered with its manager.
    virtual void onRegistered() {}
    // An unlisted adapter either switches off its whole object or only itself.
    virtual bool deactivatesObjectWhenUnlisted() const { return false; }

private:
    AdvertisementProviders _provider;
};

// Placement names indexed as the interstitial kinds map onto them (placementIndex).
using ZonesByKind = std::array<std::string, 8>;
ZonesByKind defaultZonesByKind();
// PauseZone 1 … OnLevelUP 7; Static, Video and Any share 0 ("EndLevel").
std::size_t placementIndex(InterstitialKind kind);
// The kind's name as written in code ("WinZone").
std::string kindName(InterstitialKind kind);

} // namespace Oskel

/*
 * An adapter finds its settings through the advertisement manager above it, and its place in that
 * manager's provider list decides what happens at start: a listed adapter registers and then runs
 * its own setup, an unlisted one switches itself or its object off. The tables at the end
 * translate interstitial kinds into placement slots and names.
 */
#include "ads/adapters/AdNetworkAdapter.h"

#include "ads/AdvertisementManager.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace Oskel {

// Looked up on each call instead of cached, so callers must be ready for null. The manager keeps
// ownership of the settings.
const OskelSettings* AdNetworkAdapter::settings() const {
    const auto* manager = getComponentInParent<AdvertisementManager>();
    return manager ? manager->settings.get() : nullptr;
}

// A missing manager, missing settings and an unlisted provider all give -1. With the list
// {Ironsource, LabCave}, a LabCave adapter gets 1.
int AdNetworkAdapter::Order() const {
    const OskelSettings* current = settings();
    if (!current)
        return -1;
    const auto& providers = current->advertisementProviders;
    auto found = std::find(providers.begin(), providers.end(), _provider);
    return found == providers.end() ? -1 : static_cast<int>(found - providers.begin());
}

void AdNetworkAdapter::start() {
    if (Order() < 0) {
        if (deactivatesObjectWhenUnlisted())
            gameObject().setActive(false);
        else
            setEnabled(false);
        return;
    }
    // Registration comes before the hook, so onRegistered can count on the manager already knowing
    // this adapter.
    if (auto* manager = getComponentInParent<AdvertisementManager>())
        manager->RegisterAdManager(this);
    onRegistered();
}

// The order must match placementIndex: WinZone maps to 2, which is "Winner" here.
ZonesByKind defaultZonesByKind() {
    return {"EndLevel", "Pause", "Winner", "Loser", "StartLevel", "NewGame", "MainMenu", "LevelUP"};
}

std::size_t placementIndex(InterstitialKind kind) {
    switch (kind) {
    case InterstitialKind::PauseZone:
        return 1;
    case InterstitialKind::WinZone:
        return 2;
    case InterstitialKind::LoseZone:
        return 3;
    case InterstitialKind::StartLevelZone:
        return 4;
    case InterstitialKind::OnNewGameZone:
        return 5;
    case InterstitialKind::OnMainMenu:
        return 6;
    case InterstitialKind::OnLevelUP:
        return 7;
    case InterstitialKind::Static:
    case InterstitialKind::Video:
    case InterstitialKind::Any:
        break;
    }
    // Also reached by a value outside the enumeration, which keeps the index inside the eight
    // slots.
    return 0;
}

std::string kindName(InterstitialKind kind) {
    switch (kind) {
    case InterstitialKind::Static:
        return "Static";
    case InterstitialKind::Video:
        return "Video";
    case InterstitialKind::PauseZone:
        return "PauseZone";
    case InterstitialKind::WinZone:
        return "WinZone";
    case InterstitialKind::LoseZone:
        return "LoseZone";
    case InterstitialKind::StartLevelZone:
        return "StartLevelZone";
    case InterstitialKind::OnNewGameZone:
        return "OnNewGameZone";
    case InterstitialKind::OnMainMenu:
        return "OnMainMenu";
    case InterstitialKind::OnLevelUP:
        return "OnLevelUP";
    case InterstitialKind::Any:
        return "Any";
    }
    return "Any";
}

} // namespace Oskel

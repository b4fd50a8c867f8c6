/*
 * Reads both app keys from the settings at each call, giving an empty string while there are none,
 * and answers an interstitial request without ever calling its callback.
 */
#include "ads/adapters/LabCaveManager.h"

namespace Oskel {

std::string LabCaveManager::AppKeyAndroid() const {
    const OskelSettings* current = settings();
    return current ? current->LabCave_AppKeyAndroid : std::string();
}

std::string LabCaveManager::AppKeyIOS() const {
    const OskelSettings* current = settings();
    return current ? current->LabCave_AppKeyIOS : std::string();
}

void LabCaveManager::ShowInterstitialByKind(InterstitialKind kind, InterstitialCallback) {
    [[maybe_unused]] const std::string& placement = zonesByKind[placementIndex(kind)];
}

} // namespace Oskel

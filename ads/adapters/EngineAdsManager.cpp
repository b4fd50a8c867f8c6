/*
 * Both getters read the game ids from the current settings and give an empty string when there are
 * none.
 */
#include "ads/adapters/EngineAdsManager.h"

namespace Oskel {

std::string EngineAdsManager::GoogleGameID() const {
    const OskelSettings* current = settings();
    return current ? current->EngineAds_GameIdAndroid : std::string();
}

std::string EngineAdsManager::AppleGameID() const {
    const OskelSettings* current = settings();
    return current ? current->EngineAds_GameIdIOS : std::string();
}

} // namespace Oskel

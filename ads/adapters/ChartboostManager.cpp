/*
 * Rewarded video readiness simply follows the development build flag.
 */
#include "ads/adapters/ChartboostManager.h"

#include "platform/Application.h"

namespace Oskel {

bool ChartboostManager::IsRewardedVideoReady() {
    return Engine::Application::isDevelopmentBuild();
}

} // namespace Oskel

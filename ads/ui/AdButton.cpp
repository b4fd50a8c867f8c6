/*
 * One endless coroutine, begun in start(), copies the manager's rewarded-video readiness into the
 * object's active flag between waits.
 */
#include "ads/ui/AdButton.h"

#include "ads/AdvertisementManager.h"
#include "platform/GameObject.h"

namespace Oskel {

void AdButton::start() {
    startCoroutine(pollRewardedVideo());
}

Engine::Routine AdButton::pollRewardedVideo() {
    while (true) {
        gameObject().setActive(AdvertisementManager::IsRewardedVideoReady());
        co_await Engine::WaitForSeconds{PollSeconds};
    }
}

} // namespace Oskel

/*
 * Calls the callback before returning, and does nothing when the callback is empty.
 */
#include "engagement/TransparencyManager.h"

namespace Oskel {

void TransparencyManager::ShowTansparencyRequest(
    const std::function<void(TrackingAuthorizationStatus)>& callback) {
    if (callback)
        callback(TrackingAuthorizationStatus::Authorized);
}

} // namespace Oskel

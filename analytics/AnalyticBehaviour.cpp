/*
 * The name goes under the payload key "screenName", the same key the analytics manager's screen
 * handler reads it from.
 */
#include "analytics/AnalyticBehaviour.h"

#include "analytics/AnalyticsManager.h"
#include "framework/MessageData.h"
#include "framework/MessageManager.h"

namespace Oskel {

void AnalyticBehaviour::start() {
    MessageData payload;
    payload.setString("screenName", screenName);
    MessageManager::main().PostNotification(AnalyticsManager::TrackScreenMessageID, this, &payload);
}

} // namespace Oskel

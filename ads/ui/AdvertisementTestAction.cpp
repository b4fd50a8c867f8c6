/*
 * Passes a button's list position straight on to the advertisement manager.
 */
#include "ads/ui/AdvertisementTestAction.h"

#include "ads/AdvertisementManager.h"

namespace Oskel {

void AdvertisementTestAction::ShowMediationTest(int index) {
    AdvertisementManager::ShowAdvertisementTest(index);
}

} // namespace Oskel

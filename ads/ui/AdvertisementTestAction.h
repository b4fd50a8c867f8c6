#pragma once

// A test button's action: opens the test screen of the ad network adapter at a position of the
// manager's list. Development builds only: elsewhere its object removes itself when it starts.

#include "framework/DebugOnlyObject.h"

namespace Oskel {

class AdvertisementTestAction : public DebugOnlyObject {
public:
    void ShowMediationTest(int index);
};

} // namespace Oskel

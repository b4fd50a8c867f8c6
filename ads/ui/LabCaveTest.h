#pragma once

// A test button that opens the first adapter's test screen when clicked. It needs a Button on
// its own object. Development builds only: elsewhere its object removes itself when it starts.

#include "framework/DebugOnlyObject.h"

namespace Oskel {

class LabCaveTest : public DebugOnlyObject {
public:
    void OnButtonClick();

protected:
    void start() override;
};

} // namespace Oskel

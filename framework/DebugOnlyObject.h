#pragma once

// Scene content for development builds only: when it starts in any other build it destroys
// its object. Test panels that derive from it call DebugOnlyObject::start() first in their
// own.

#include "platform/Component.h"

namespace Oskel {

class DebugOnlyObject : public Engine::Component {
protected:
    void start() override;
};

} // namespace Oskel

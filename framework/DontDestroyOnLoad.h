#pragma once

// Keeps its object (a root object) alive across scene changes from the moment it starts.

#include "platform/Component.h"

namespace Oskel {

class DontDestroyOnLoad : public Engine::Component {
protected:
    void start() override;
};

} // namespace Oskel

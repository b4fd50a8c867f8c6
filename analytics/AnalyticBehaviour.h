#pragma once

// Reports the screen its object stands for: when the object starts it posts a screen message
// with its screen name, which the analytics manager sends on when screen events are switched
// on.

#include "platform/Component.h"

#include <string>

namespace Oskel {

class AnalyticBehaviour : public Engine::Component {
public:
    std::string screenName;

protected:
    void start() override;
};

} // namespace Oskel

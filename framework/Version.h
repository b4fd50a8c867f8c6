#pragma once

// Writes the version line into the Text widget of its object when it starts:
// "<product> v<version> ", followed by a line break and the settings' copyright notice when
// `manager` is set. The font size is fixed at 18.

#include "platform/Component.h"
#include "platform/Handle.h"

namespace Oskel {

class LogoSceneManager;

class Version : public Engine::Component {
public:
    // The start-up controller whose settings give the notice; optional.
    Engine::Handle<LogoSceneManager> manager;

protected:
    void start() override;
};

} // namespace Oskel

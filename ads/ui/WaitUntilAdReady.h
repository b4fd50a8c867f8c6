#pragma once

// A splash cover that goes away on its own: HoldSeconds of game time after its object starts it
// hides Splash, whether or not an ad became ready meanwhile.

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"

namespace Engine {
class GameObject;
}

namespace Oskel {

class WaitUntilAdReady : public Engine::Component {
public:
    static constexpr float HoldSeconds = 3.0f;

    // The object to hide.
    Engine::Handle<Engine::GameObject> Splash;

protected:
    void start() override;

private:
    Engine::Routine hideSplashLater();
};

} // namespace Oskel
